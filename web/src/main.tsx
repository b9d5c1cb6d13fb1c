import { render } from 'preact';
import { App } from './app/App';
import { loadEngine } from './engine/engine';
import { EngineProvider } from './engine/EngineContext';
import './theme/fonts.css';
import './theme/typography.css';
import './theme/base.css';

async function start(root: HTMLElement): Promise<void> {
  const engine = await loadEngine();
  render(
    <EngineProvider engine={engine}>
      <App />
    </EngineProvider>,
    root,
  );
  root.dataset['ready'] = 'true';
}

const root = document.getElementById('app');
if (root) {
  start(root).catch((error: unknown) => {
    root.textContent = `The game could not start: ${error instanceof Error ? error.message : String(error)}`;
  });
}
