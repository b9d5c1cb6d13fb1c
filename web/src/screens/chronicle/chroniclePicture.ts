// The chronicle as a picture to keep: the page's own content drawn afresh on
// a parchment canvas (title, the chart's drawn plot, its key, then the
// moments beside the trade, the storm and the ranking). Drawn by hand rather
// than copying the page, so the picture has one fixed width and no dark
// backdrop, whatever the window.
import type { HouseLine } from '../../components/houseLines';

export interface PictureRow {
  readonly label: string;
  /** A figure or date set at the right-hand edge. */
  readonly figure?: string;
}

export interface PictureSection {
  readonly heading: string;
  readonly rows: readonly PictureRow[];
}

export interface PicturePage {
  readonly caption: string;
  readonly title: string;
  readonly subtitle: string;
  /** The chart's drawn canvas (uPlot's), or null when it has no lines. */
  readonly plot: HTMLCanvasElement | null;
  readonly key: readonly { readonly name: string; readonly line: HouseLine }[];
  readonly left: readonly PictureSection[];
  readonly right: readonly PictureSection[];
}

const WIDTH = 1200;
const MARGIN = 56;
const GUTTER = 40;
/** Pixels per page unit: sharp type when zoomed, at a size fit to keep. */
const SCALE = 1.5;
const INK = '#3a2a18';
const MUTED = '#6b5536';
const RULE = 'rgba(107, 68, 35, 0.35)';
const HEADING = '700 15px Cinzel, Georgia, serif';
const BODY = '400 14px Inter, system-ui, sans-serif';
const FIGURE = '600 14px Inter, system-ui, sans-serif';
const LINE = 20;

/** `text` broken into lines no wider than `width` in the context's font. */
function wrap(ctx: CanvasRenderingContext2D, text: string, width: number): string[] {
  const lines: string[] = [];
  let line = '';
  for (const word of text.split(/\s+/)) {
    const next = line ? `${line} ${word}` : word;
    if (line && ctx.measureText(next).width > width) {
      lines.push(line);
      line = word;
    } else line = next;
  }
  if (line) lines.push(line);
  return lines;
}

/** Lays out (and, with `draw`, draws) a column of sections from `top`; returns its bottom. */
function column(ctx: CanvasRenderingContext2D, sections: readonly PictureSection[], x: number, width: number, top: number, draw: boolean): number {
  let y = top;
  for (const section of sections) {
    ctx.font = HEADING;
    if (draw) {
      ctx.fillStyle = '#7a4e26';
      ctx.fillText(section.heading.toUpperCase(), x, y + 15);
      ctx.fillStyle = RULE;
      ctx.fillRect(x, y + 24, width, 1);
    }
    y += 36;
    for (const row of section.rows) {
      ctx.font = FIGURE;
      const figureWidth = row.figure ? ctx.measureText(row.figure).width + 16 : 0;
      ctx.font = BODY;
      const lines = wrap(ctx, row.label, width - figureWidth);
      if (draw) {
        ctx.fillStyle = INK;
        lines.forEach((text, i) => ctx.fillText(text, x, y + 14 + i * LINE));
        if (row.figure) {
          ctx.font = FIGURE;
          ctx.fillStyle = MUTED;
          ctx.textAlign = 'right';
          ctx.fillText(row.figure, x + width, y + 14);
          ctx.textAlign = 'left';
        }
      }
      y += lines.length * LINE + 6;
    }
    y += 18;
  }
  return y;
}

function keyRow(ctx: CanvasRenderingContext2D, key: PicturePage['key'], top: number): void {
  let x = MARGIN;
  ctx.font = BODY;
  for (const { name, line } of key) {
    ctx.strokeStyle = line.colour;
    ctx.lineWidth = line.width;
    ctx.setLineDash([...line.dash]);
    ctx.beginPath();
    ctx.moveTo(x, top + 9);
    ctx.lineTo(x + 30, top + 9);
    ctx.stroke();
    ctx.setLineDash([]);
    ctx.fillStyle = INK;
    ctx.fillText(name, x + 38, top + 14);
    x += 38 + ctx.measureText(name).width + 28;
  }
}

/** The whole picture on a new canvas. */
export function drawChroniclePicture(page: PicturePage): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  const measure = canvas.getContext('2d');
  if (!measure) throw new Error('no 2D canvas');
  const inner = WIDTH - 2 * MARGIN;
  const half = (inner - GUTTER) / 2;
  const plotHeight = page.plot ? Math.round((page.plot.height / page.plot.width) * inner) : 0;
  const chartTop = 150;
  const columnsTop = chartTop + (page.plot ? plotHeight + 48 : 0);
  const bottom = Math.max(column(measure, page.left, MARGIN, half, columnsTop, false), column(measure, page.right, MARGIN + half + GUTTER, half, columnsTop, false));
  const height = bottom + MARGIN;

  canvas.width = WIDTH * SCALE;
  canvas.height = height * SCALE;
  const ctx = canvas.getContext('2d');
  if (!ctx) throw new Error('no 2D canvas');
  ctx.scale(SCALE, SCALE);
  // A flat ground: a gradient over a tall page would make the PNG several times larger.
  ctx.fillStyle = '#f6e6c0';
  ctx.fillRect(0, 0, WIDTH, height);
  ctx.strokeStyle = '#6b4423';
  ctx.lineWidth = 8;
  ctx.strokeRect(4, 4, WIDTH - 8, height - 8);
  ctx.strokeStyle = '#b48a45';
  ctx.lineWidth = 1;
  ctx.strokeRect(14, 14, WIDTH - 28, height - 28);

  ctx.textBaseline = 'alphabetic';
  ctx.fillStyle = MUTED;
  ctx.font = '700 13px Cinzel, Georgia, serif';
  ctx.fillText(page.caption.toUpperCase(), MARGIN, MARGIN + 6);
  ctx.fillStyle = INK;
  ctx.font = '700 34px Cinzel, Georgia, serif';
  ctx.fillText(page.title, MARGIN, MARGIN + 48);
  ctx.fillStyle = MUTED;
  ctx.font = BODY;
  ctx.fillText(page.subtitle, MARGIN, MARGIN + 76);

  if (page.plot) {
    ctx.drawImage(page.plot, MARGIN, chartTop, inner, plotHeight);
    keyRow(ctx, page.key, chartTop + plotHeight + 12);
  }
  column(ctx, page.left, MARGIN, half, columnsTop, true);
  column(ctx, page.right, MARGIN + half + GUTTER, half, columnsTop, true);
  return canvas;
}

/** The canvas as PNG bytes. */
export function pngOf(canvas: HTMLCanvasElement): Promise<Blob> {
  return new Promise((done, fail) => canvas.toBlob((blob) => (blob ? done(blob) : fail(new Error('the picture could not be made'))), 'image/png'));
}
