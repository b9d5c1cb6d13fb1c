// The toast and, above it, the news toast, each a status element with its
// small marker; the standing notice above both. They sit in one polite live
// region that is always there, so a screen reader hears each notice as it comes.
import { useEffect, useState } from 'preact/hooks';
import type { Notices, NoticeView } from './notices';

export function NoticeToasts({ notices }: { readonly notices: Notices }) {
  const [view, setView] = useState<NoticeView>(() => notices.current());
  useEffect(() => {
    notices.listen(setView);
    setView(notices.current());
    return () => notices.listen(null);
  }, [notices]);
  return (
    <div class="notice-region" role="status" aria-live="polite" aria-label="Notices">
      {view.standing && (
        <div class="toast toast-standing" role="alert">
          <span class="pip" />
          {view.standing}
        </div>
      )}
      {view.news && (
        <div key={view.news.serial} class={`toast toast-news ${view.news.tone}`} role="status">
          <span class="pip" />
          {view.news.text}
        </div>
      )}
      {view.toast && (
        <div key={view.toast.serial} class="toast" role="status">
          <span class="pip" />
          {view.toast.text}
        </div>
      )}
    </div>
  );
}
