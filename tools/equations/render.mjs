// Renders the TeX of each chapter's equations to SVG images with an index.
//
//   node render.mjs ROOT OUTPUT [CHAPTER ...]
//
// Reads ROOT/content/<chapter>/equations.json ({"id": "TeX", ...}) for the chapters named, or
// for every chapter that has one, and writes OUTPUT/<chapter>/<id>.svg and
// OUTPUT/<chapter>/index.json: {"equations": {"id": {file, width, height, tex}}}. The build
// runs it once per chapter with OUTPUT the generated assets/math folder.
// Width and height are the size in pixels at which the reader lays the equation out before its
// own scaling. An equation whose TeX does not parse is reported and left out, so the reader
// shows its missing label.
import fs from 'node:fs';
import path from 'node:path';

// MathJax comes from the npm registry through the set-up; say so plainly when it is missing.
let mathjaxModules;
try {
  mathjaxModules = await Promise.all([
    import('mathjax-full/js/mathjax.js'),
    import('mathjax-full/js/input/tex.js'),
    import('mathjax-full/js/output/svg.js'),
    import('mathjax-full/js/adaptors/liteAdaptor.js'),
    import('mathjax-full/js/handlers/html.js'),
    import('mathjax-full/js/input/tex/AllPackages.js'),
  ]);
} catch (error) {
  console.error(`equations: MathJax is not installed in tools/equations (run scripts/setup): ${error.message}`);
  process.exit(1);
}
const [{mathjax}, {TeX}, {SVG}, {liteAdaptor}, {RegisterHTMLHandler}, {AllPackages}] = mathjaxModules;

// Pixels per em: the equations then match the reader's body text once it scales them by 1.15.
const EM_PX = 18;
// The reader's text colour (Palette TEXT): the images are drawn on the dark page.
const INK = '#e8e4ff';

const adaptor = liteAdaptor();
RegisterHTMLHandler(adaptor);
const document = mathjax.document('', {
  InputJax: new TeX({packages: AllPackages.filter((name) => name !== 'noerrors' && name !== 'noundefined')}),
  OutputJax: new SVG({fontCache: 'none'}),
});

function fileName(id) {
  return id.replace(/[^A-Za-z0-9_-]/g, '_') + '.svg';
}

// Qt's SVG renderer (SVG Tiny) ignores nested <svg> elements, which MathJax uses for stretched
// delimiters: each becomes a group with the transform that its view box stands for.
function flattenNested(node, nested = false) {
  for (const child of [...adaptor.childNodes(node)]) {
    if (adaptor.kind(child) !== '#text') flattenNested(child, true);
  }
  if (!nested || adaptor.kind(node) !== 'svg') return;
  const number = (name, fallback = 0) => Number(adaptor.getAttribute(node, name) ?? fallback);
  const [vx, vy, vw, vh] = (adaptor.getAttribute(node, 'viewBox') ?? '0 0 1 1').split(/\s+/).map(Number);
  const w = number('width', vw);
  const h = number('height', vh);
  const scale = Math.min(w / vw, h / vh); // preserveAspectRatio "xMidYMid meet"
  const tx = number('x') + (w - vw * scale) / 2 - vx * scale;
  const ty = number('y') + (h - vh * scale) / 2 - vy * scale;
  const group = adaptor.node('g', {transform: `translate(${tx} ${ty}) scale(${scale})`}, [...adaptor.childNodes(node)]);
  adaptor.replace(group, node);
}

// One equation as a standalone SVG drawn in INK, with its size in pixels; null on a TeX error.
function render(tex) {
  const container = document.convert(tex, {display: true});
  const svg = adaptor.firstChild(container);
  if (adaptor.outerHTML(svg).includes('data-mjx-error')) return null;
  flattenNested(svg);
  const [, , vw, vh] = adaptor.getAttribute(svg, 'viewBox').split(/\s+/).map(Number);
  const width = Math.ceil((vw / 1000) * EM_PX);
  const height = Math.ceil((vh / 1000) * EM_PX);
  adaptor.setAttribute(svg, 'width', `${width}px`);
  adaptor.setAttribute(svg, 'height', `${height}px`);
  for (const name of ['style', 'role', 'focusable']) adaptor.removeAttribute(svg, name);
  const text = adaptor.outerHTML(svg).replaceAll('currentColor', INK);
  return {svg: `<?xml version="1.0" encoding="UTF-8"?>\n${text}\n`, width, height};
}

function renderChapter(root, output, chapter) {
  const source = path.join(root, 'content', chapter, 'equations.json');
  const equations = JSON.parse(fs.readFileSync(source, 'utf8'));
  const folder = path.join(output, chapter);
  fs.rmSync(folder, {recursive: true, force: true});
  fs.mkdirSync(folder, {recursive: true});
  const index = {};
  let failed = 0;
  for (const [id, tex] of Object.entries(equations)) {
    const image = typeof tex === 'string' ? render(tex) : null;
    if (!image) {
      console.error(`equations: ${chapter}/${id}: cannot render ${JSON.stringify(tex)}`);
      failed += 1;
      continue;
    }
    const file = fileName(id);
    fs.writeFileSync(path.join(folder, file), image.svg);
    index[id] = {file, width: image.width, height: image.height, tex};
  }
  // Written last: its presence and time tell the build that this chapter is done.
  fs.writeFileSync(path.join(folder, 'index.json'), JSON.stringify({equations: index}, null, 1) + '\n');
  console.log(`equations: ${chapter}: ${Object.keys(index).length} rendered` + (failed ? `, ${failed} failed` : ''));
}

const [root, output, ...named] = process.argv.slice(2);
if (!root || !output) {
  console.error('usage: node render.mjs ROOT OUTPUT [CHAPTER ...]');
  process.exit(2);
}
const chapters = named.length
  ? named
  : fs.readdirSync(path.join(root, 'content')).filter((name) =>
      fs.existsSync(path.join(root, 'content', name, 'equations.json')));
for (const chapter of chapters) renderChapter(root, output, chapter);
