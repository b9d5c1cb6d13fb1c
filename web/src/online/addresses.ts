// The service this page was built against (Vite variables at build time);
// empty ones leave the addresses the engine was built with.
export const BUILD_ADDRESSES = {
  apiBase: (import.meta.env['VITE_TIDELINK_API_BASE'] as string | undefined) ?? '',
  project: (import.meta.env['VITE_TIDELINK_PROJECT'] as string | undefined) ?? '',
  website: (import.meta.env['VITE_TIDELINK_WEBSITE'] as string | undefined) ?? '',
} as const;
