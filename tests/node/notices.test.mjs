// The runtime's notices on a simulated clock: a toast lasts 3200 ms from its
// own showing, a newer one (even with the same text) replaces it and lasts
// its full time, and the news toast lasts 5 s per entry.
import assert from 'node:assert/strict';
import { mock, test } from 'node:test';
import { importPageModule } from '../support/typescript.mjs';

globalThis.window ??= globalThis;

test('toasts and news toasts last their own full time', async () => {
  mock.timers.enable({ apis: ['setTimeout'] });
  try {
    const { Notices } = await importPageModule('runtime/notices.ts');
    const notices = new Notices();
    const shown = () => {
      const { toast, news } = notices.current();
      return [toast?.text ?? null, news?.text ?? null];
    };
    notices.toast('Not enough gold');
    mock.timers.tick(1000);
    notices.toast('Not enough gold');
    mock.timers.tick(2300);
    assert.deepEqual(shown(), ['Not enough gold', null], 'the second stays after the first one’s time');
    mock.timers.tick(899);
    assert.deepEqual(shown(), ['Not enough gold', null]);
    mock.timers.tick(1);
    assert.deepEqual(shown(), [null, null], 'gone 3200 ms after the second');

    notices.news({ id: 5, tone: 'bad', text: 'A storm by Tirek Hold' });
    mock.timers.tick(4000);
    notices.news({ id: 6, tone: 'good', text: 'Silk demand surges' });
    mock.timers.tick(4999);
    assert.deepEqual(shown(), [null, 'Silk demand surges']);
    mock.timers.tick(1);
    assert.deepEqual(shown(), [null, null]);
  } finally {
    mock.timers.reset();
  }
});
