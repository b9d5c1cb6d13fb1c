// The four features, pictures alternating left and right of their texts.
import { FEATURES } from './landingContent';

export function LandingFeatures() {
  return (
    <section id="features" class="landing-features landing-section">
      {FEATURES.map((feature, index) => (
        <article key={feature.heading} class={`landing-feature${index % 2 === 1 ? ' landing-feature-flip' : ''}`}>
          <img class="landing-feature-picture" src={feature.picture} alt={feature.alt} loading="lazy" />
          <div class="landing-feature-text">
            <p class="landing-kicker">{feature.kicker}</p>
            <h2>{feature.heading}</h2>
            <p>{feature.text}</p>
            <ul class="landing-points">
              {feature.points.map((point) => (
                <li key={point}>{point}</li>
              ))}
            </ul>
          </div>
        </article>
      ))}
    </section>
  );
}
