// How it plays, the desktop download, the closing card and the footer.
import { Link } from '../../navigation/router';
import { APP_VERSION, PLATFORMS, STEPS } from './landingContent';

export function LandingHow() {
  return (
    <section id="how" class="landing-band landing-how">
      <h2>How it plays</h2>
      <ol class="landing-steps">
        {STEPS.map((step) => (
          <li key={step.numeral}>
            <span class="landing-numeral" aria-hidden="true">
              {step.numeral}
            </span>
            <h3>{step.heading}</h3>
            <p>{step.text}</p>
          </li>
        ))}
      </ol>
      <p class="landing-how-note">
        Three levels of difficulty, a relaxed mode that cannot be lost, and an optional multiplayer ledger if you sign in.
        Your voyage is saved in your browser as you play.
      </p>
    </section>
  );
}

export function LandingDownload() {
  return (
    <section id="download" class="landing-section landing-download">
      <p class="landing-kicker">Desktop app</p>
      <h2>Take it off the browser</h2>
      <p>The same game in its own window for Mac and Windows, with nothing else to install. Version {APP_VERSION}.</p>
      <div class="landing-plaques">
        {PLATFORMS.map((platform) => (
          <button key={platform.name} type="button" class="wood wood-off landing-plaque" disabled>
            <span>{platform.name} · coming soon</span>
            <small>{platform.detail}</small>
          </button>
        ))}
      </div>
      <p>
        No download needed to play: <Link href="/game/">open the game in your browser</Link>.
      </p>
    </section>
  );
}

export function LandingClosing() {
  return (
    <>
      <section class="parch landing-closing">
        <h2>The tide is turning</h2>
        <p>Your cog is provisioned and the harbour master is waiting for a name.</p>
        <Link href="/game/" class="wood wood-gold">
          Begin your voyage
        </Link>
      </section>
      <footer class="landing-footer">
        <strong>Quaymark: Tidewrit</strong>
        <Link href="/game/">Play the game</Link>
      </footer>
    </>
  );
}
