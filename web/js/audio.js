// The loudspeaker as WebAudio: the module renders the speaker's tones and
// the speech with the window's synth; this plays its samples. Browsers allow
// sound only after the first key or tap.

export class Speaker {
  constructor(edition) {
    this.edition = edition;
    this.ctx = null;
  }

  start() {
    if (this.ctx) {
      if (this.ctx.state === 'suspended') this.ctx.resume();
      return;
    }
    const AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return;
    this.ctx = new AC();
    const node = this.ctx.createScriptProcessor(1024, 0, 1);
    node.onaudioprocess = (e) => {
      const out = e.outputBuffer.getChannelData(0);
      const M = this.edition.instance;
      const ptr = M && M._web_audio_fill ? M._web_audio_fill(this.ctx.sampleRate, out.length) : 0;
      if (ptr) out.set(M.HEAPF32.subarray(ptr >> 2, (ptr >> 2) + out.length));
      else out.fill(0);
    };
    node.connect(this.ctx.destination);
    this.node = node;
  }
}
