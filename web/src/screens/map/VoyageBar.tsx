// While picking a destination: where the ship sails from, and the way out.
interface VoyageBarProps {
  readonly shipName: string;
  readonly portName: string;
  readonly onCancel: () => void;
}

export function VoyageBar({ shipName, portName, onCancel }: VoyageBarProps) {
  return (
    <div class="world-voyage-bar">
      <p>
        <b>Where should {shipName} sail?</b> Click a city. She leaves {portName} at once; each city shows the hours under
        sail.
      </p>
      <button type="button" class="wood wood-dark" onClick={onCancel}>
        Cancel
      </button>
    </div>
  );
}
