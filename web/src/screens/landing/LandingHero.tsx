// The opening view over the town: title, lede, the calls to play, four facts.
import { Link } from '../../navigation/router';
import { FACTS } from './landingContent';

export function LandingHero() {
  return (
    <section class="landing-hero">
      <div class="landing-hero-inner">
        <p class="landing-kicker">A storybook trading game · Vuva 1404</p>
        <h1 class="landing-title">Quaymark</h1>
        <p class="landing-subtitle">TIDEWRIT</p>
        <p class="landing-lede">
          Sail a merchant fleet between the cities of the inner sea. Buy low, sell high, build your quarter and keep the
          favour of the Jade Throne.
        </p>
        <div class="landing-actions">
          <Link href="/game/" class="wood wood-gold">
            Play now
          </Link>
          <a href="#features" class="wood wood-dark">
            See the game
          </a>
        </div>
        <p class="landing-note">
          Free · plays in your browser · no account needed · <a href="#download">or get the desktop app</a>
        </p>
        <ul class="landing-facts">
          {FACTS.map((fact) => (
            <li key={fact.caption}>
              <strong>{fact.figure}</strong>
              <span>{fact.caption}</span>
            </li>
          ))}
        </ul>
      </div>
    </section>
  );
}
