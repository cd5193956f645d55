// The loudspeaker's player on the browser's audio thread: it plays the
// samples the page posts (the module renders them on the page's thread) and
// asks for more while fewer than `ahead` are queued. Silence when none are
// there (an underrun, counted).
class SpeakerPlayer extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.ahead = (options.processorOptions && options.processorOptions.ahead) || 2048;
    this.blocks = [];
    this.offset = 0;
    this.queued = 0;
    this.asked = 0;
    this.underruns = 0;
    this.port.onmessage = (e) => {
      const block = e.data;
      this.asked -= block.asked;
      if (block.samples && block.samples.length) {
        this.blocks.push(block.samples);
        this.queued += block.samples.length;
      }
    };
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    let at = 0;
    while (at < out.length && this.blocks.length) {
      const b = this.blocks[0];
      const n = Math.min(out.length - at, b.length - this.offset);
      out.set(b.subarray(this.offset, this.offset + n), at);
      at += n;
      this.offset += n;
      this.queued -= n;
      if (this.offset === b.length) {
        this.blocks.shift();
        this.offset = 0;
      }
    }
    if (at < out.length) {
      out.fill(0, at);
      this.underruns++;
    }
    const want = this.ahead - this.queued - this.asked;
    if (want >= 128) {
      this.asked += want;
      this.port.postMessage({ want, underruns: this.underruns });
    }
    return true;
  }
}

registerProcessor('tellora-speaker', SpeakerPlayer);
