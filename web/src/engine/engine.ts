// The one door to the game engine (C++ compiled to WebAssembly): JSON calls
// answered synchronously, so screens can query it while they render.
//
// Recording for replay tests only: an init script may set
//   window.__quaymarkRecord = []
// before the page loads, and every request text the engine is sent is pushed
// onto it, one per call, as `quaymark-engine --replay FILE` reads them (one
// per line). Nothing in the game sets it; without it nothing is kept.
import createQuaymarkEngine, { type QuaymarkModuleOptions } from '@wasm/quaymark-engine.mjs';
import type { MethodName, ParamsOf, ResultOf } from './calls';

export class EngineError extends Error {
  constructor(
    readonly method: string,
    message: string,
  ) {
    super(message);
    this.name = 'EngineError';
  }
}

type Response = { readonly id: number; readonly result: unknown } | { readonly id: number; readonly error: { readonly message: string } };

declare global {
  interface Window {
    __quaymarkRecord?: string[];
  }
}

export class Engine {
  private nextId = 1;

  constructor(
    private readonly send: (request: string) => string,
    private readonly aside: () => string = () => '',
  ) {}

  call<M extends MethodName>(method: M, params: ParamsOf<M>): ResultOf<M> {
    const id = this.nextId++;
    const response = JSON.parse(this.send(JSON.stringify({ id, method, params }))) as Response;
    if ('error' in response) throw new EngineError(method, response.error.message);
    return response.result as ResultOf<M>;
  }

  /** The long text the last call set aside rather than escape into its answer (the runtime's save). */
  asideText(): string {
    return this.aside();
  }
}

export async function loadEngine(options: QuaymarkModuleOptions = {}): Promise<Engine> {
  const module = await createQuaymarkEngine(options);
  const call = module.cwrap('quaymark_call', 'number', ['string']);
  const length = module.cwrap('quaymark_length', 'number', []);
  const aside = module.cwrap('quaymark_aside', 'number', []);
  const asideLength = module.cwrap('quaymark_aside_length', 'number', []);
  // Answers are decoded by their known length: searching a long answer for
  // its end byte by byte costs more than decoding it.
  const decoder = new TextDecoder();
  const text = (at: number, bytes: number) => decoder.decode(module.HEAPU8.subarray(at, at + bytes));
  const recording = typeof window !== 'undefined' && Array.isArray(window.__quaymarkRecord) ? window.__quaymarkRecord : null;
  const send = (request: string) => text(call(request), length());
  return new Engine(
    recording
      ? (request) => {
          recording.push(request);
          return send(request);
        }
      : send,
    () => text(aside(), asideLength()),
  );
}
