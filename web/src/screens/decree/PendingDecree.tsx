// The waiting decree on its sheet: the text, the three answers and the seal.
import type { DecreeChoiceView, PendingDecreeView, SeasonYear } from '../../engine/calls/desks';
import { ReasonButton } from '../../components/ReasonButton';
import { DecreeChoice } from './DecreeChoice';
import { SealEmblem } from '../../frame/SealEmblem';

interface PendingDecreeProps {
  readonly decree: PendingDecreeView;
  readonly today: SeasonYear;
  readonly selected: string | null;
  readonly onSelect: (choice: string) => void;
  readonly onSeal: (choice: string, title: string) => void;
}

/** The selected answer; else the first the house can give; else the first. */
function shownChoice(decree: PendingDecreeView, selected: string | null): DecreeChoiceView | undefined {
  return (
    decree.choices.find((c) => c.id === selected) ??
    decree.choices.find((c) => c.reason === null) ??
    decree.choices[0]
  );
}

export function PendingDecree({ decree, today, selected, onSelect, onSeal }: PendingDecreeProps) {
  const shown = shownChoice(decree, selected);
  const reason = shown?.reason ?? null;
  return (
    <section class="decree-sheet parch" role="dialog" aria-labelledby="decree-title">
      <header class="decree-head">
        <div class="decree-head-text">
          <p class="caption decree-caption">
            Imperial Decree · {today.season}, Year {today.year}
          </p>
          <h1 id="decree-title">{decree.title}</h1>
          <p class="decree-body">{decree.body}</p>
        </div>
        <SealEmblem size={110} />
      </header>
      <hr class="decree-rule" />
      <div class="decree-choices" role="radiogroup" aria-label="Decree choices">
        {decree.choices.map((choice) => (
          <DecreeChoice
            key={choice.id}
            decreeId={decree.id}
            choice={choice}
            checked={choice.id === shown?.id}
            onSelect={() => onSelect(choice.id)}
          />
        ))}
      </div>
      <footer class="decree-foot">
        <p>
          Once sealed, the choice is final. Unanswered in{' '}
          <strong class="decree-days">
            {decree.daysLeft} {decree.daysLeft === 1 ? 'day' : 'days'}
          </strong>
          , the throne picks “{decree.worst}” for you and your favour falls by a further 5.
        </p>
        {shown && (
          <ReasonButton
            reason={reason}
            variant="wood-red"
            plainWhenBarred
            class="decree-seal"
            onAct={() => onSeal(shown.id, shown.title)}
          >
            {`Seal: ${shown.title}`}
          </ReasonButton>
        )}
      </footer>
    </section>
  );
}
