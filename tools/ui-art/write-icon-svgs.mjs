// node write-icon-svgs.mjs TABLE ICON_SET OUTPUT_FOLDER
// Writes one "<sprite>.svg" per row of the icon table (icons.tsv), white on transparent at
// 64 x 64, for rsvg-convert to rasterise. Exits 1 with an error line on an unknown icon, a
// malformed row or a repeated sprite name.
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [table, iconSetPath, out] = process.argv.slice(2);
if (!out) {
  console.error("usage: node write-icon-svgs.mjs TABLE ICON_SET OUTPUT_FOLDER");
  process.exit(2);
}
const fail = (message) => {
  console.error(`write-icon-svgs: ${message}`);
  process.exit(1);
};

const set = JSON.parse(readFileSync(iconSetPath, "utf8"));
const size = { width: set.width ?? 24, height: set.height ?? 24 };

// The icon's body, following plain aliases (an alias that flips or turns is not used here).
function body(name) {
  for (let depth = 0; depth < 8; ++depth) {
    if (set.icons[name]) {
      return set.icons[name].body;
    }
    const alias = set.aliases?.[name];
    if (!alias) {
      break;
    }
    if (Object.keys(alias).some((k) => k !== "parent")) {
      fail(`icon '${name}' is a transformed alias`);
    }
    name = alias.parent;
  }
  fail(`no icon '${name}' in ${iconSetPath}`);
}

const styles = {
  line: (b) => b,
  filled: (b) => b.replaceAll('fill="none"', 'fill="#ffffff"'),
  dim: (b) => `<g opacity="0.4">${b}</g>`,
};

const seen = new Set();
const lines = readFileSync(table, "utf8").split("\n");
lines.forEach((line, i) => {
  if (line.trim() === "" || line.startsWith("#")) {
    return;
  }
  const cols = line.split("\t");
  if (cols.length !== 3 || !cols[0] || !styles[cols[2]]) {
    fail(`${table}:${i + 1}: expected "sprite<TAB>icon<TAB>line|filled|dim"`);
  }
  const [sprite, icon, style] = cols;
  if (sprite.includes("/") || sprite.startsWith(".")) {
    fail(`${table}:${i + 1}: '${sprite}' is not a plain sprite name`);
  }
  if (seen.has(sprite)) {
    fail(`${table}:${i + 1}: sprite '${sprite}' named twice`);
  }
  seen.add(sprite);
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" ` +
    `viewBox="0 0 ${size.width} ${size.height}">` +
    styles[style](body(icon)).replaceAll("currentColor", "#ffffff") +
    "</svg>\n";
  writeFileSync(join(out, `${sprite}.svg`), svg);
});
console.log(`write-icon-svgs: ${seen.size} icons in ${out}`);
