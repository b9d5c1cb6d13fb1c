// Where a screen or a panel fails to draw, a short plain note stands in its
// place with the ways back, and the rest of the game goes on. The note
// dispatches nothing, so nothing is saved from the failed drawing. Moving to
// another path tries again.
import { Component, type ComponentChildren } from 'preact';
import { Link, usePath } from '../navigation/router';

interface GuardProps {
  /** What failed, as the note names it: "screen" or "panel". */
  readonly what?: 'screen' | 'panel';
  readonly children?: ComponentChildren;
}

interface BoundaryProps extends GuardProps {
  readonly path: string;
}

interface BoundaryState {
  readonly failed: boolean;
}

class Boundary extends Component<BoundaryProps, BoundaryState> {
  override state: BoundaryState = { failed: false };

  static override getDerivedStateFromError(): BoundaryState {
    return { failed: true };
  }

  override componentDidCatch(error: unknown): void {
    console.error(error);
  }

  override componentDidUpdate(previous: BoundaryProps): void {
    if (this.state.failed && previous.path !== this.props.path) this.setState({ failed: false });
  }

  override render() {
    if (!this.state.failed) return this.props.children;
    return (
      <div class="guard-note parch" role="alert">
        <p>This {this.props.what ?? 'panel'} could not be shown.</p>
        <p>
          <Link href="/game/map">Back to the map</Link> · <Link href="/game">Title screen</Link>
        </p>
      </div>
    );
  }
}

export function Guard({ what, children }: GuardProps) {
  const path = usePath();
  return (
    <Boundary path={path} what={what ?? 'panel'}>
      {children}
    </Boundary>
  );
}
