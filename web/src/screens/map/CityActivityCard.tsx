// The happening running in the port in view.
import type { PortSigns } from './mapModel';

export function CityActivityCard({ sign }: { readonly sign: PortSigns }) {
  const { activity, summary } = sign;
  return (
    <section>
      <h3>City activity</h3>
      <div class="world-activity">
        <p class="world-activity-head">
          <b>
            {activity.icon} {activity.name}
          </b>
          {activity.left > 0 && <span>{activity.left} {activity.left === 1 ? 'day' : 'days'} left</span>}
        </p>
        <p>{activity.note}</p>
        {activity.id !== 'quiet' && <p class="world-activity-summary">{summary}</p>}
      </div>
    </section>
  );
}
