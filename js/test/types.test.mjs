// The declarations (pigmora.d.ts) against the module: a small program compiles against them with
// TypeScript's compiler as a user's would (the package installed under node_modules), and a
// check generated from the module's own exports fails to compile when the declarations name a
// function the module lacks or miss one it has.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { after, test } from 'node:test';

import { PACKAGE_FOLDER, importPackage } from './support.mjs';

const require = createRequire(import.meta.url);
const TSC = path.join(path.dirname(require.resolve('typescript/package.json')), 'bin', 'tsc');

function compile(project, files) {
  fs.writeFileSync(
    path.join(project, 'tsconfig.json'),
    JSON.stringify({
      compilerOptions: {
        strict: true,
        noEmit: true,
        target: 'es2022',
        module: 'nodenext',
        moduleResolution: 'nodenext',
        lib: ['es2022', 'dom'],
        types: [],
      },
      files,
    }),
  );
  return spawnSync(process.execPath, [TSC, '-p', project], { encoding: 'utf8' });
}

const projects = [];
after(() => projects.forEach((project) => fs.rmSync(project, { recursive: true, force: true })));

function projectWithPackage() {
  const project = fs.mkdtempSync(path.join(os.tmpdir(), 'pigmora-types-'));
  projects.push(project);
  fs.writeFileSync(path.join(project, 'package.json'), '{"type": "module"}\n');
  fs.mkdirSync(path.join(project, 'node_modules'));
  fs.symlinkSync(PACKAGE_FOLDER, path.join(project, 'node_modules', 'pigmora'), 'dir');
  return project;
}

test('a program written against the declarations compiles, and their misuse does not', () => {
  const project = projectWithPackage();
  fs.copyFileSync(new URL('./types/usage.ts', import.meta.url), path.join(project, 'usage.ts'));
  const result = compile(project, ['usage.ts']);
  assert.equal(result.status, 0, result.stdout + result.stderr);
});

test('the declarations name exactly what the module exports', async () => {
  const names = Object.keys(await importPackage());
  const project = projectWithPackage();
  const union = names.map((name) => `'${name}'`).join(' | ');
  fs.writeFileSync(
    path.join(project, 'names.ts'),
    [
      "import type * as pigmora from 'pigmora';",
      `type Exported = ${union};`,
      'type Declared = keyof typeof pigmora;',
      'export const undeclared: [Exclude<Exported, Declared>] extends [never] ? true : Exclude<Exported, Declared> = true;',
      'export const notExported: [Exclude<Declared, Exported>] extends [never] ? true : Exclude<Declared, Exported> = true;',
      '',
    ].join('\n'),
  );
  const result = compile(project, ['names.ts']);
  assert.equal(result.status, 0, result.stdout + result.stderr);
});
