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

// What a key event gives: {key: [scan, char]}, {char: 'a'} or {ctrl: 'a'},
// or null.
export function keystrokeFor(e) {
  const code = e.code;
  if (PLAIN_KEYS[code]) return { key: PLAIN_KEYS[code] };
  if (KEYPAD_KEYS[code]) {
    if (!modifier(e, 'NumLock')) return { key: KEYPAD_KEYS[code] };
    return { char: code === 'NumpadDecimal' ? '.' : code.slice(6) };
  }
  if (code === 'Tab') return { key: [SCAN.tab, e.shiftKey ? 0 : 9] };
  const f = /^F([1-9]|10)$/.exec(code);
  if (f) {
    const base = e.altKey ? SCAN.alt_f1 : e.ctrlKey ? SCAN.ctrl_f1 : e.shiftKey ? SCAN.shift_f1 : SCAN.f1;
    return { key: [base + Number(f[1]) - 1, 0] };
  }
  const chars = US_CHARS[code];
  if (!chars) return null;
  if (e.ctrlKey && !e.altKey) {
    if (!/^Key/.test(code)) return null;
    return { ctrl: chars[0] };
  }
  if (e.altKey || e.metaKey) return null;
  let shift = e.shiftKey;
  if (/^Key/.test(code) && modifier(e, 'CapsLock')) shift = !shift;
  return { char: chars[shift ? 1 : 0] };
}

function give(edition, k) {
  if (k.key) edition.key(k.key[0], k.key[1]);
  else if (k.ctrl) edition.ctrl(k.ctrl);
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
    if (e.code === 'F11' || (e.code === 'Enter' && e.altKey)) {
      e.preventDefault();
      toggleFullScreen(canvas);
      return;
    }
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
