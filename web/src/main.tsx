import { render } from 'preact';
import { loadEngine } from './engine/engine';
import { VoyageSummary } from './screens/VoyageSummary';
import './theme/fonts.css';
import './theme/typography.css';
import './theme/base.css';

async function start(root: HTMLElement): Promise<void> {
  const engine = await loadEngine();
  const game = engine.call('session.state', {});
  render(<VoyageSummary engine={engine} game={game} />, root);
  root.dataset['ready'] = 'true';
}

const root = document.getElementById('app');
if (root) {
  start(root).catch((error: unknown) => {
    root.textContent = `The game could not start: ${error instanceof Error ? error.message : String(error)}`;
  });
}
