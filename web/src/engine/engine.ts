// The one door to the game engine (C++ compiled to WebAssembly): JSON calls
// answered synchronously, so screens can query it while they render.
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

export class Engine {
  private nextId = 1;

  constructor(private readonly send: (request: string) => string) {}

  call<M extends MethodName>(method: M, params: ParamsOf<M>): ResultOf<M> {
    const id = this.nextId++;
    const response = JSON.parse(this.send(JSON.stringify({ id, method, params }))) as Response;
    if ('error' in response) throw new EngineError(method, response.error.message);
    return response.result as ResultOf<M>;
  }
}

export async function loadEngine(options: QuaymarkModuleOptions = {}): Promise<Engine> {
  const module = await createQuaymarkEngine(options);
  return new Engine(module.cwrap('quaymark_call', 'string', ['string']));
}
