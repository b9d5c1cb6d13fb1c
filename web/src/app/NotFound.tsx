// A path that names no page: plain, in the system face.
export function NotFound() {
  return (
    <main class="not-found">
      <h1>404</h1>
      <p>This page could not be found.</p>
    </main>
  );
}
