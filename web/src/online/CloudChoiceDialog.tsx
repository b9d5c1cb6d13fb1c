// Two different voyages, one on the device and one in the cloud: the player
// keeps one. Shown over every screen while the game is paused for it.
import { Modal } from '../components/Modal';
import type { CloudChoice } from '../engine/calls/online';
import './online.css';

interface CloudChoiceDialogProps {
  readonly choice: CloudChoice;
  readonly onChoose: (keep: 'cloud' | 'device') => void;
}

export function CloudChoiceDialog({ choice, onChoose }: CloudChoiceDialogProps) {
  return (
    <Modal labelledBy="cloud-choice-title" class="cloud-choice" veilClass="cloud-choice-veil">
      <p class="caption">Cloud save · game paused</p>
      <h2 id="cloud-choice-title">Which voyage do you want to continue?</h2>
      <p>Your account has a saved voyage that differs from the one on this device. The one you do not choose will be replaced.</p>
      <div class="choices">
        <button type="button" class="choice" onClick={() => onChoose('cloud')}>
          <b>Load the cloud save</b>
          <span>{choice.cloud.date}</span>
          <span>{choice.cloud.wealth}</span>
        </button>
        <button type="button" class="choice" onClick={() => onChoose('device')}>
          <b>Keep the voyage on this device</b>
          <span>{choice.device.date}</span>
          <span>{choice.device.wealth}</span>
        </button>
      </div>
    </Modal>
  );
}
