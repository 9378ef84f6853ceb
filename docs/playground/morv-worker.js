'use strict';
// Runs MORV for the playground page, off the page's own thread, so that
// typing goes on while a run works; the page ends a worker whose runs are no
// longer wanted and starts a new one. For each request it runs morv three
// times, as a shell would: --try for the listing and the messages,
// --examples, and a full run with --graph. Each run gets a fresh module
// instance, with its own memory and file system: a run keeps state of its
// own that the next one must not see.
importScripts('morv.js');

const SPEC = 'spec.l';
const INPUT = 'input.txt';
const DOT = 'spec.dot';
const OUTPUT = 'lexer.c';

const compiled = fetch('morv.wasm')
  .then((response) => {
    if (!response.ok) throw new Error(`morv.wasm: ${response.status} ${response.statusText}`);
    return response.arrayBuffer();
  })
  .then((bytes) => WebAssembly.compile(bytes));

// Runs morv with ARGS in a new instance whose working directory holds FILES.
// Gives the lines of standard output and error, the exit status and the
// texts of the files named in LEFT that the run left (null where none).
async function runMorv(args, files, left = []) {
  const wasm = await compiled;
  const stdout = [];
  const stderr = [];
  let status = null;
  const morv = await createMorv({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm));
      return {};
    },
    // The C library reads the environment while the module starts.
    preRun: [(started) => { started.ENV.MORV_SKELETON_DIR = '/skeleton'; }],
    stdin: () => null,  // standard input is empty
    print: (line) => stdout.push(line),
    printErr: (line) => stderr.push(line),
    quit: (code, thrown) => {
      status = code;
      throw thrown;
    },
  });
  // Emscripten's umask starts at 0777, which would make the generated file
  // unreadable; a shell gives 022.
  morv._umask(0o022);
  morv.FS.mkdir('/work');
  morv.FS.chdir('/work');
  for (const [name, text] of Object.entries(files)) morv.FS.writeFile(name, text);
  const returned = morv.callMain(args);
  const texts = {};
  for (const name of left) {
    try {
      texts[name] = morv.FS.readFile(name, { encoding: 'utf8' });
    } catch (e) {
      texts[name] = null;
    }
  }
  return { stdout, stderr, status: status === null ? returned : status, files: texts };
}

async function runAll({ spec, input, options }) {
  const tried = await runMorv([SPEC, ...options, '--gnu-messages', '--try', INPUT], { [SPEC]: spec, [INPUT]: input });
  const examples = await runMorv([SPEC, ...options, '--examples', '--no-warnings'], { [SPEC]: spec });
  const drawn = await runMorv([SPEC, OUTPUT, ...options, '--no-warnings', '--graph', DOT], { [SPEC]: spec },
    [OUTPUT, DOT]);
  return {
    tried,
    examples,
    drawn: {
      status: drawn.status,
      dot: drawn.status === 0 ? drawn.files[DOT] : null,
      generated: drawn.status === 0 ? drawn.files[OUTPUT] : null,
    },
  };
}

self.onmessage = async ({ data }) => {
  try {
    self.postMessage({ id: data.id, ...(await runAll(data)) });
  } catch (failure) {
    self.postMessage({ id: data.id, failure: String(failure) });
  }
};
