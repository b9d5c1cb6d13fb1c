// Screen routes are real paths under "/game", kept in the history API.
import type { ComponentChildren, TargetedMouseEvent } from 'preact';
import { useEffect, useState } from 'preact/hooks';

type Listener = (path: string) => void;
const listeners = new Set<Listener>();

function currentPath(): string {
  return window.location.pathname;
}

/** Moves to a path; `replace` swaps the current history entry instead of adding one. */
export function navigate(path: string, options: { replace?: boolean } = {}): void {
  if (path === currentPath()) return;
  if (options.replace) window.history.replaceState(null, '', path);
  else window.history.pushState(null, '', path);
  // The path without its "#anchor": a link may name a place on the screen.
  for (const listener of listeners) listener(currentPath());
}

window.addEventListener('popstate', () => {
  for (const listener of listeners) listener(currentPath());
});

/** The path on screen, re-rendering when it changes. */
export function usePath(): string {
  const [path, setPath] = useState(currentPath);
  useEffect(() => {
    const listener: Listener = (next) => setPath(next);
    listeners.add(listener);
    return () => listeners.delete(listener);
  }, []);
  return path;
}

interface LinkProps {
  readonly href: string;
  readonly replace?: boolean;
  readonly class?: string;
  readonly title?: string;
  readonly 'aria-label'?: string;
  readonly 'aria-current'?: 'page' | undefined;
  readonly onClick?: (event: TargetedMouseEvent<HTMLAnchorElement>) => void;
  readonly children?: ComponentChildren;
}

/** A link that moves inside the game without reloading the page. */
export function Link({ href, replace, onClick, children, ...rest }: LinkProps) {
  return (
    <a
      {...rest}
      href={href}
      onClick={(event) => {
        onClick?.(event);
        if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.ctrlKey || event.shiftKey) return;
        event.preventDefault();
        navigate(href, { replace: replace ?? false });
      }}
    >
      {children}
    </a>
  );
}
