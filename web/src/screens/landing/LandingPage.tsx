// The page at "/": what the game is, and every way into it.
import { LandingClosing, LandingDownload, LandingHow } from './LandingClosing';
import { LandingFeatures } from './LandingFeatures';
import { LandingHero } from './LandingHero';
import { LandingNav } from './LandingNav';
import { LandingFleet, LandingGoods } from './LandingWares';
import './landing.css';

export function LandingPage() {
  return (
    <div class="landing">
      <LandingNav />
      <main>
        <LandingHero />
        <LandingFeatures />
        <LandingGoods />
        <LandingFleet />
        <LandingHow />
        <LandingDownload />
        <LandingClosing />
      </main>
    </div>
  );
}
