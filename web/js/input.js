// The keyboard, the mouse and the touch row: the keystrokes a PC gives, from
// KeyboardEvent.code, so that a Latin and an Arabic layout of the host type
// the same. The scan codes come from the display's table (pc_keys.js is
// written by the build from it).
import { KEYPAD_KEYS, PLAIN_KEYS, SCAN } from './pc_keys.js';

const US_CHARS = {
  Backquote: '`~', Digit1: '1!', Digit2: '2@', Digit3: '3#', Digit4: '4$', Digit5: '5%', Digit6: '6^',
  Digit7: '7&', Digit8: '8*', Digit9: '9(', Digit0: '0)', Minus: '-_', Equal: '=+', BracketLeft: '[{',
  BracketRight: ']}', Backslash: '\\|', IntlBackslash: '\\|', Semicolon: ';:', Quote: '\'"', Comma: ',<',
  Period: '.>', Slash: '/?', Space: '  ', NumpadDivide: '//', NumpadMultiply: '**', NumpadSubtract: '--',
  NumpadAdd: '++',
};
for (let c = 65; c <= 90; c++) US_CHARS['Key' + String.fromCharCode(c)] = String.fromCharCode(c + 32, c);

const modifier = (e, name) => !!(e.getModifierState && e.getModifierState(name));

// What a key event gives the suite: {key: [scan, char]} or {char: 'a'}, or
// null for a key the suite does not read, which the browser keeps (Tab, F5,
// Ctrl+R, Alt+Left...): the arrows and the editing keys, Enter, Esc, F1 and
// the characters typed, none of them with Ctrl, Alt or Meta.
export function keystrokeFor(e) {
  const code = e.code;
  if (e.ctrlKey || e.altKey || e.metaKey) return null;
  if (PLAIN_KEYS[code]) return { key: PLAIN_KEYS[code] };
  if (KEYPAD_KEYS[code]) {
    if (!modifier(e, 'NumLock')) return { key: KEYPAD_KEYS[code] };
    return { char: code === 'NumpadDecimal' ? '.' : code.slice(6) };
  }
  if (code === 'F1') return { key: [e.shiftKey ? SCAN.shift_f1 : SCAN.f1, 0] };
  const chars = US_CHARS[code];
  if (!chars) return null;
  let shift = e.shiftKey;
  if (/^Key/.test(code) && modifier(e, 'CapsLock')) shift = !shift;
  return { char: chars[shift ? 1 : 0] };
}

function give(edition, k) {
  if (k.key) edition.key(k.key[0], k.key[1]);
  else edition.char(k.char);
}

export function toggleFullScreen(el) {
  if (document.fullscreenElement) document.exitFullscreen();
  else if (el.requestFullscreen) el.requestFullscreen();
}

// The window's keys, the canvas's pointer and the touch row's buttons (each
// names the key it gives, as KeyboardEvent.code: data-code="Enter").
export function setUpInput(edition, canvas, speaker) {
  window.addEventListener('keydown', (e) => {
    // Typing into a field of the page (the class code) is the field's.
    if (e.target instanceof Element && e.target.closest('input, textarea, select')) return;
    if (e.code === 'F11' || (e.code === 'Enter' && e.altKey)) {
      e.preventDefault();
      toggleFullScreen(canvas.parentElement);
      return;
    }
    // A button or a field the keyboard has reached keeps the keys that
    // work it.
    const t = e.target;
    if (t instanceof Element && t.closest('button, input, label, a') && ['Enter', 'Space'].includes(e.code)) return;
    const k = keystrokeFor(e);
    if (!k) return;
    e.preventDefault();
    speaker.start();
    give(edition, k);
  });
  const bitOf = (b) => (b === 0 ? 1 : b === 2 ? 2 : b === 1 ? 4 : 0);
  canvas.addEventListener('pointermove', (e) => edition.pointer(...edition.pixelAt(e.clientX, e.clientY)));
  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    speaker.start();
    if (e.pointerType === 'touch') document.body.classList.add('touch');
    edition.pointer(...edition.pixelAt(e.clientX, e.clientY));
    const bit = bitOf(e.button);
    if (bit) edition.button(bit, true);
  });
  canvas.addEventListener('pointerup', (e) => {
    e.preventDefault();
    const bit = bitOf(e.button);
    if (bit) edition.button(bit, false);
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  for (const b of document.querySelectorAll('#touch-keys button')) {
    const k = keystrokeFor({ code: b.dataset.code });
    if (!k) throw new Error(`the touch row's button ${b.dataset.code} gives no key`);
    b.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      speaker.start();
      give(edition, k);
    });
  }
}
