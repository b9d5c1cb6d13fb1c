export function MapScreen() {
  return <main class="map-screen" />;
}
