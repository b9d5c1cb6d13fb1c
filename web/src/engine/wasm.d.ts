// The Emscripten module built from the engine's C++ sources.
declare module '@wasm/quaymark-engine.mjs' {
  export interface QuaymarkModule {
    cwrap(name: 'quaymark_call', returns: 'string', args: ['string']): (request: string) => string;
  }
  export interface QuaymarkModuleOptions {
    wasmBinary?: ArrayBuffer | Uint8Array;
    locateFile?: (path: string, prefix: string) => string;
  }
  const createQuaymarkEngine: (options?: QuaymarkModuleOptions) => Promise<QuaymarkModule>;
  export default createQuaymarkEngine;
}
