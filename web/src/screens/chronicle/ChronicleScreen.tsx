// The chronicle: the story of the voyage as a storybook page — the houses'
// fortunes, the moments by date, the best trade, the worst storm and the
// ranking — read at the end of the game or during play from the ledger, and
// kept as a picture.
import { useMemo, useRef, useState } from 'preact/hooks';
import type uPlot from 'uplot';
import { FortunesChart } from '../../components/FortunesChart';
import { houseLines } from '../../components/houseLines';
import { useGold } from '../../components/useTexts';
import { useEngine } from '../../engine/EngineContext';
import type { Chronicle } from '../../engine/calls/history';
import { Link } from '../../navigation/router';
import { saveFile } from '../../platform/files';
import { useGame } from '../../runtime/GameProvider';
import { drawChroniclePicture, pngOf, type PictureSection } from './chroniclePicture';
import './chronicle.css';

const CAPTIONS: Record<NonNullable<Chronicle['outcome']> | 'playing', string> = {
  won: 'Victory',
  lost: 'The voyage ends',
  closed: 'Year 20 has ended',
  playing: 'The voyage so far',
};

/** The sections beside the moments, as the page and the picture both show them. */
function sideSections(chronicle: Chronicle, gold: (amount: number) => string): PictureSection[] {
  const final = chronicle.outcome !== null;
  return [
    { heading: 'The best trade', rows: chronicle.bestTrade ? [{ label: chronicle.bestTrade.text, figure: chronicle.bestTrade.date }] : [{ label: 'No sale yet.' }] },
    {
      heading: 'The worst storm',
      rows: chronicle.worstStorm ? [{ label: chronicle.worstStorm.text, figure: chronicle.worstStorm.date }] : [{ label: 'The sea has been kind: no storm yet.' }],
    },
    {
      heading: final ? 'The final ranking' : 'The ranking today',
      rows: chronicle.ranking.map((row) => ({ label: `${row.rank}. ${row.name}${row.player ? ' (you)' : ''}`, figure: gold(row.wealth) })),
    },
  ];
}

export function ChronicleScreen() {
  const engine = useEngine();
  const gold = useGold();
  const { state } = useGame();
  const chronicle = useMemo(() => engine.call('history.chronicle', {}), [engine, state]);
  const plot = useRef<uPlot | null>(null);
  const [saving, setSaving] = useState<'idle' | 'busy' | 'failed'>('idle');
  const side = sideSections(chronicle, gold);
  const caption = CAPTIONS[chronicle.outcome ?? 'playing'];
  const span = `From ${chronicle.began} to ${chronicle.closed}`;

  const savePicture = async () => {
    setSaving('busy');
    try {
      await document.fonts.ready;
      const lines = houseLines(chronicle.fortunes.houses, 'parchment');
      const canvas = drawChroniclePicture({
        caption,
        title: chronicle.title,
        subtitle: span,
        plot: plot.current?.ctx.canvas ?? null,
        key: chronicle.fortunes.houses.map((house, i) => ({ name: house.name, line: lines[i] ?? lines[0]! })),
        left: [{ heading: 'Moments of the voyage', rows: chronicle.moments.map((moment) => ({ label: moment.text, figure: moment.date })) }],
        right: side,
      });
      saveFile('chronicle.png', await pngOf(canvas));
      setSaving('idle');
    } catch (error) {
      console.error(error);
      setSaving('failed');
    }
  };

  return (
    <main class="chronicle-screen">
      <div class="town-backdrop" aria-hidden="true" />
      <article class="chronicle-book parch" aria-labelledby="chronicle-title">
        <header class="chronicle-head">
          <div>
            <p class="caption">{caption}</p>
            <h1 id="chronicle-title">{chronicle.title}</h1>
            <p class="chronicle-span">{span}</p>
          </div>
          <nav class="chronicle-actions" aria-label="Chronicle">
            <Link href="/game/ledger" class="wood wood-dark">
              ← Ledger
            </Link>
            <button type="button" class="wood wood-gold" disabled={saving === 'busy'} onClick={() => void savePicture()}>
              Save as a picture
            </button>
          </nav>
        </header>
        {saving === 'failed' && (
          <p class="chronicle-failed" role="alert">
            The picture could not be made. Try again.
          </p>
        )}

        <section class="chronicle-section" aria-label="Fortunes of the houses">
          <h2>Fortunes of the houses</h2>
          <FortunesChart fortunes={chronicle.fortunes} tone="parchment" height={280} onPlot={(made) => (plot.current = made)} />
        </section>

        <div class="chronicle-columns">
          <section class="chronicle-section" aria-label="Moments of the voyage">
            <h2>Moments of the voyage</h2>
            {chronicle.moments.length === 0 ? (
              <p class="chronicle-muted">The chronicle is still to be written.</p>
            ) : (
              <ol class="chronicle-moments">
                {chronicle.moments.map((moment, i) => (
                  <li key={`${moment.day}-${i}`} class={`moment-${moment.kind}`}>
                    <span class="chronicle-date">{moment.date}</span>
                    <span>{moment.text}</span>
                  </li>
                ))}
              </ol>
            )}
          </section>
          <div class="chronicle-side">
            {side.map((section) => (
              <section key={section.heading} class="chronicle-section" aria-label={section.heading}>
                <h2>{section.heading}</h2>
                <ul class="chronicle-rows">
                  {section.rows.map((row) => (
                    <li key={row.label}>
                      <span>{row.label}</span>
                      {row.figure && <b>{row.figure}</b>}
                    </li>
                  ))}
                </ul>
              </section>
            ))}
          </div>
        </div>
      </article>
    </main>
  );
}
