/** A holder's name opening a sentence: "the dock storage" reads "The dock storage". */
export function capitalise(text: string): string {
  return text.charAt(0).toUpperCase() + text.slice(1);
}
