// The link to the service's player security page. Inside the desktop window it
// goes to the system browser through the shell; elsewhere to a new window that
// is not told which page sent it.
import { insideShell, openUrl } from '../../platform/openUrl';

export function SecurityPageLink({ href }: { readonly href: string }) {
  return (
    <a
      href={href}
      target="_blank"
      rel="noopener noreferrer"
      onClick={(event) => {
        if (!insideShell()) return;
        event.preventDefault();
        // A refusal by the shell shows nothing.
        openUrl(href).catch(() => undefined);
      }}
    >
      player security page
    </a>
  );
}
