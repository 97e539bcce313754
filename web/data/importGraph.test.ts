import { readdirSync, readFileSync, statSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";

// The data layer's modules must not import each other in a circle, type
// imports and on-demand imports included: a circle makes the load order
// decide which module sees the other half-initialised. And the page's first
// script must not take in the storage domains that load later.

const root = dirname(fileURLToPath(import.meta.url));
const webRoot = resolve(root, "..");

function sourceFiles(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) return sourceFiles(path);
    return /\.tsx?$/.test(name) && !/\.test\.tsx?$/.test(name) ? [path] : [];
  });
}

function resolveImport(from: string, specifier: string): string | null {
  let base: string;
  if (specifier.startsWith("@/")) base = join(webRoot, specifier.slice("@/".length));
  else if (specifier.startsWith(".")) base = resolve(dirname(from), specifier);
  else return null;
  for (const candidate of [`${base}.ts`, `${base}.tsx`, join(base, "index.ts")]) {
    try {
      if (statSync(candidate).isFile()) return candidate;
    } catch {
      // not this one
    }
  }
  return null;
}

function importsOf(file: string): string[] {
  const text = readFileSync(file, "utf8");
  const specifiers = [
    ...text.matchAll(/\bfrom\s+"([^"]+)"/g),
    ...text.matchAll(/\bimport\(\s*"([^"]+)"\s*\)/g),
  ].map((m) => m[1] as string);
  return specifiers.flatMap((s) => resolveImport(file, s) ?? []);
}

/** What a file imports for its code to run: no type imports, no on-demand ones. */
function staticImportsOf(file: string): string[] {
  const text = readFileSync(file, "utf8");
  const specifiers = [
    ...text.matchAll(/^(?:import|export)(?!\s+type\b)[^;]*?\bfrom\s+"([^"]+)"/gm),
    ...text.matchAll(/^import\s+"([^"]+)"/gm),
  ].map((m) => m[1] as string);
  return specifiers.flatMap((s) => resolveImport(file, s) ?? []);
}

function staticallyReached(from: string): Set<string> {
  const reached = new Set<string>();
  const visit = (file: string) => {
    if (reached.has(file)) return;
    reached.add(file);
    staticImportsOf(file).forEach(visit);
  };
  visit(from);
  return reached;
}

function findCycle(files: string[]): string[] | null {
  const graph = new Map(files.map((f) => [f, importsOf(f)]));
  const state = new Map<string, "open" | "done">();
  const path: string[] = [];
  const visit = (file: string): string[] | null => {
    if (state.get(file) === "done") return null;
    if (state.get(file) === "open") return [...path.slice(path.indexOf(file)), file];
    state.set(file, "open");
    path.push(file);
    for (const next of graph.get(file) ?? []) {
      const cycle = visit(next);
      if (cycle) return cycle;
    }
    path.pop();
    state.set(file, "done");
    return null;
  };
  for (const file of files) {
    const cycle = visit(file);
    if (cycle) return cycle;
  }
  return null;
}

describe("data layer imports", () => {
  it("form no circle", () => {
    const cycle = findCycle(sourceFiles(root));
    expect(cycle === null ? null : cycle.map((f) => relative(root, f))).toBeNull();
  });

  it("keep the domains loaded later out of the page's first script", () => {
    const laterStorage = join(root, "laterStorage.ts");
    const laterDomains = staticImportsOf(laterStorage);
    expect(laterDomains.length).toBeGreaterThan(0);
    const reached = staticallyReached(join(webRoot, "main.tsx"));
    expect(reached.has(join(root, "storage.ts"))).toBe(true);
    const taken = [laterStorage, ...laterDomains].filter((file) => reached.has(file));
    expect(taken.map((file) => relative(root, file))).toEqual([]);
  });
});
