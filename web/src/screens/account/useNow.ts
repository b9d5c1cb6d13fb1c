// The clock, re-read every `every` milliseconds so "{m} minutes ago" stays true.
import { useEffect, useState } from 'preact/hooks';

export function useNow(every: number): number {
  const [now, setNow] = useState(() => Date.now());
  useEffect(() => {
    const timer = window.setInterval(() => setNow(Date.now()), every);
    return () => window.clearInterval(timer);
  }, [every]);
  return now;
}
