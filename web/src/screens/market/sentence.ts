/**
 * The trading holder opening a sentence: "the dock storage" reads "The dock
 * storage"; a ship's name stays as the player typed it ("de Vries").
 */
export function holderOpening(model: { readonly storageMode: boolean; readonly holderName: string }): string {
  return model.storageMode ? model.holderName.charAt(0).toUpperCase() + model.holderName.slice(1) : model.holderName;
}
