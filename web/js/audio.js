// The loudspeaker as WebAudio: the module renders the speaker's tones and
// the speech with the window's synth (web_audio_fill) on the page's thread;
// an AudioWorklet (speaker_worklet.js) plays them, asking for samples as it
// needs them. Where the browser has no AudioWorklet (a page that is not
// served over https or from localhost) a ScriptProcessorNode plays them.
// Browsers allow sound only after the first key or tap.

const AHEAD = 2048;

export class Speaker {
  constructor(edition) {
    this.edition = edition;
    this.ctx = null;
    // Samples the module rendered, and how many of them were not silent.
    this.produced = 0;
    this.sounding = 0;
    this.underruns = 0;
    this.kind = null;
  }

  // n samples of the running program's speaker (silence without one).
  render(n) {
    const out = new Float32Array(n);
    const M = this.edition.instance;
    const ptr = M && M._web_audio_fill ? M._web_audio_fill(this.ctx.sampleRate, n) : 0;
    if (ptr) {
      out.set(M.HEAPF32.subarray(ptr >> 2, (ptr >> 2) + n));
      this.produced += n;
      for (let i = 0; i < n; i++) if (out[i] !== 0) this.sounding++;
    }
    return out;
  }

  start() {
    if (this.ctx) {
      if (this.ctx.state === 'suspended') this.ctx.resume();
      return;
    }
    const AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return;
    this.ctx = new AC();
    if (this.ctx.audioWorklet) {
      this.ready = this.ctx.audioWorklet.addModule('speaker_worklet.js').then(() => {
        const node = new AudioWorkletNode(this.ctx, 'tellora-speaker', {
          numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1], processorOptions: { ahead: AHEAD },
        });
        node.port.onmessage = (e) => {
          this.underruns = e.data.underruns;
          const samples = this.render(e.data.want);
          node.port.postMessage({ asked: e.data.want, samples }, [samples.buffer]);
        };
        node.connect(this.ctx.destination);
        this.node = node;
        this.kind = 'worklet';
      }, () => this.scriptProcessor());
    } else {
      this.scriptProcessor();
      this.ready = Promise.resolve();
    }
  }

  scriptProcessor() {
    const node = this.ctx.createScriptProcessor(1024, 0, 1);
    node.onaudioprocess = (e) => e.outputBuffer.getChannelData(0).set(this.render(e.outputBuffer.length));
    node.connect(this.ctx.destination);
    this.node = node;
    this.kind = 'script-processor';
  }
}
