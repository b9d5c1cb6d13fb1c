// The Emscripten module built from the engine's C++ sources.
declare module '@wasm/quaymark-engine.mjs' {
  export interface QuaymarkModule {
    cwrap(name: 'quaymark_call', returns: 'string', args: ['string']): (request: string) => string;
    /** The answer's or aside text's address in memory. */
    cwrap(name: 'quaymark_call', returns: 'number', args: ['string']): (request: string) => number;
    cwrap(name: 'quaymark_aside', returns: 'number', args: []): () => number;
    /** The length in bytes of the last answer or aside text. */
    cwrap(name: 'quaymark_length' | 'quaymark_aside_length', returns: 'number', args: []): () => number;
    /** The module's memory; a new view after the memory grows. */
    readonly HEAPU8: Uint8Array;
  }
  export interface QuaymarkModuleOptions {
    wasmBinary?: ArrayBuffer | Uint8Array;
    locateFile?: (path: string, prefix: string) => string;
  }
  const createQuaymarkEngine: (options?: QuaymarkModuleOptions) => Promise<QuaymarkModule>;
  export default createQuaymarkEngine;
}
