// A desktop under the C locale tells the page its language is "C", which no
// number or date format accepts, and a library that formats by the page's
// language then fails as it loads, taking the whole page with it. Such a page
// reads English instead. Imported first, before anything that formats.
try {
  Intl.getCanonicalLocales(navigator.language);
} catch {
  Object.defineProperty(navigator, 'language', { value: 'en-US', configurable: true });
  Object.defineProperty(navigator, 'languages', { value: ['en-US'], configurable: true });
}

export {};
