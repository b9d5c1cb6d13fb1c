// The game's name on a dark wooden plate.
export function LogoPlate() {
  return (
    <div class="logo-plate">
      <h1 class="logo-plate-name">Quaymark</h1>
      <p class="logo-plate-sub">TIDEWRIT</p>
    </div>
  );
}
