#!/usr/bin/env python3
"""Holds the order of the libraries: every include and every call runs down it.

  check_layers.py [ROOT]
      Prints every include against the order as file:line and the rule; exits 1 when there is one.
      - game/<layer>/ includes its own layer and the layers it needs (game/CMakeLists.txt, the
        `set(layer_needs_<layer> ...)` lines), never the scene builder (game/*.h) nor app/;
      - the scene builder (game/*.cpp, game/*.h) includes every layer, never app/;
      - an engine module (a library of engine/<folder>/CMakeLists.txt; a folder's second library
        engine_<folder>_<part> owns the files of its set(<part>_sources ...) list and their
        headers) includes the engine modules it links, nothing of game/ or app/;
      - the app's run (app/, app/window/) includes the engine and itself, nothing of game/; the
        car game's content (app/car/) includes the game too; the cake's (app/cake/) the cake and
        the layers it needs; no content includes another's;
      - the tests of a layer (zorvan_layer_test(... LAYER <layer>)) include as that layer does,
        and a test folder below tests/game/<layer>/ links the game only that way.
      Every source is read (.h, .hh, .hpp, .inl, .ipp, .cpp, .cc). An include is resolved as the
      compiler does: beside the including file first, then ROOT; an include through a macro the
      project defines (#define NAME "file") is followed to every file the macro may name.

  check_layers.py --link LAYER -- LINK_COMMAND...
      Runs the link of a target of LAYER (the launcher of the links of zorvan_layer_test). When
      the link fails on a function that a library of the game LAYER may not call defines (the
      libraries beside those the command names), it names the file, the line and the rule after
      the linker's own output.
"""
import os
import pathlib
import re
import subprocess
import sys

SEAM_HINT = "through a seam record declared in {who} and wired in game/SeamWiring.cpp"


def read_layers(root):
    """The layers in their order and what each needs, plus problems of the declaration."""
    text = (root / "game/CMakeLists.txt").read_text()
    order = re.search(r"set\(ZORVAN_GAME_LAYERS\s+([^)]*)\)", text)
    order = order.group(1).split() if order else []
    needs = {}
    for m in re.finditer(r"set\(layer_needs_(\w+)\s*([^)]*)\)", text):
        needs[m.group(1)] = set(m.group(2).replace('"', "").split())
    problems = []
    where = "game/CMakeLists.txt"
    for layer in order:
        if layer not in needs:
            problems.append(f"{where}: the layer {layer} has no set(layer_needs_{layer} ...) line")
    for layer, wanted in needs.items():
        if layer not in order:
            problems.append(f"{where}: layer_needs_{layer} names a layer missing from ZORVAN_GAME_LAYERS")
            continue
        for need in sorted(wanted):
            # A library links only those created before it: a later one would be dropped.
            if need not in order or order.index(need) >= order.index(layer):
                problems.append(f"{where}: {layer} needs {need}, which does not come before it in ZORVAN_GAME_LAYERS")
            for deeper in sorted(needs.get(need, set()) - wanted - {layer}):
                problems.append(f"{where}: {layer} needs {need}, which needs {deeper}: name {deeper} in layer_needs_{layer} too")
    return needs, problems


def read_engine_links(root):
    """Each engine module and the modules it links, plus any circle among them.

    A module is a library of engine/<folder>/CMakeLists.txt (its zorvan_library call, LIBS and
    PRIVATE_LIBS). The folder's library engine_<folder> owns its files but those of a second
    library engine_<folder>_<part>, which lists them in set(<part>_sources ...): render_gl owns
    engine/render's files named in gl_sources, and each header of the same name."""
    links, parts = {}, {}
    for cmake in sorted((root / "engine").glob("*/CMakeLists.txt")):
        folder = cmake.parent.name
        text = re.sub(r"#.*", "", cmake.read_text())
        for m in re.finditer(r"zorvan_library\(\s*engine_(\w+)([^)]*)\)", text):
            name, args = m.group(1), m.group(2)
            named = re.findall(r"\bengine_(\w+)", args.split("SOURCES", 1)[-1])
            links[name] = set(named) - {name}
            if name != folder and name.startswith(folder + "_"):
                part = name[len(folder) + 1:]
                listed = re.search(rf"set\(\s*{part}_sources\s+([^)]*)\)", text)
                stems = {pathlib.PurePath(f).stem for f in (listed.group(1).split() if listed else [])}
                parts[folder] = parts.get(folder, []) + [(name, stems)]
    problems = [f"engine: engine_{m} links engine_{o}, which is no module of the engine"
                for m in sorted(links) for o in sorted(links[m]) if o not in links]
    for m in links:
        links[m] &= set(links)
    state = {}

    def visit(module, path):
        state[module] = "open"
        for other in sorted(links[module]):
            if state.get(other) == "open":
                circle = path[path.index(other):] + [other]
                problems.append("engine: the modules link in a circle: " + " -> ".join(circle))
            elif other not in state:
                visit(other, path + [other])
        state[module] = "done"

    for module in sorted(links):
        if module not in state:
            visit(module, [module])
    return links, parts, problems


def engine_module(parts, folder, path):
    """The engine module that owns PATH of engine/FOLDER."""
    stem = pathlib.PurePath(path).stem
    return next((name for name, stems in parts.get(folder, []) if stem in stems), folder)


def test_folders(root, layers):
    """Test folders bound to a layer (folder -> layer), plus problems of their CMake files."""
    bound, problems = {}, []
    for cmake in sorted((root / "tests").rglob("CMakeLists.txt")):
        folder = cmake.parent.relative_to(root)
        text = cmake.read_text()
        declared = set(re.findall(r"zorvan_layer_test\([^)]*?\bLAYER\s+(\w+)", text, re.S))
        under = folder.parts[2] if folder.parts[:2] == ("tests", "game") and len(folder.parts) > 2 else None
        under = under if under in layers else None
        for layer in sorted(declared):
            if layer not in layers:
                problems.append(f"{folder}/CMakeLists.txt: LAYER {layer} is not a declared layer in game/CMakeLists.txt")
            elif under and layer != under:
                problems.append(f"{folder}/CMakeLists.txt: the tests below tests/game/{under}/ are tests of {under}, not of {layer}")
        # A folder that links nothing of the game (a window test runs the executable) is free.
        if not declared and not re.search(r"\bzorvan_game", text):
            continue
        layer = under or (sorted(declared)[0] if declared else None)
        if not layer:
            continue
        bound[folder] = layer
        for number, line in enumerate(text.splitlines(), 1):
            for lib in re.findall(r"\bzorvan_game\w*", line.split("#")[0]):
                problems.append(
                    f"{folder}/CMakeLists.txt:{number}: the tests of {layer} link {lib} by name; a layer's "
                    f"tests link their layer through zorvan_layer_test(... LAYER {layer}) and nothing "
                    f"later, so a test that needs more belongs in tests/game/scene")
    return bound, problems


SOURCE_SUFFIXES = {".h", ".hh", ".hpp", ".inl", ".ipp", ".cpp", ".cc"}


def classify(rel, engine_parts):
    """Who owns a path relative to ROOT: ("engine", module), ("layer", name), ("scene", file),
    ("app", "run" | "car" | "cake"), ("tests", folder) or None. The app's run is app/ itself and
    app/window/; app/car/ and app/cake/ are the two executables' contents."""
    parts = rel.parts
    if len(parts) >= 3 and parts[0] == "engine":
        return ("engine", engine_module(engine_parts, parts[1], rel))
    if parts[:1] == ("game",):
        return ("layer", parts[1]) if len(parts) > 2 else ("scene", parts[1])
    if parts[:1] == ("app",):
        return ("app", parts[1] if len(parts) > 2 and parts[1] in ("car", "cake") else "run")
    if parts[:1] == ("tests",):
        return ("tests", pathlib.PurePath(*parts[:-1]))
    return None


include = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>|([A-Za-z_]\w*))')
define = re.compile(r'^\s*#\s*define\s+([A-Za-z_]\w*)\s+(?:"([^"]+)"|<([^>]+)>|([A-Za-z_]\w*))\s*$')


def read_macros(paths):
    """The project's own header-name macros: {name: [(quoted?, text or macro)]}, from every
    #define NAME "file" | <file> | OTHER in PATHS. A macro the project does not define (a
    library's, as FT_FREETYPE_H) is not the project's include to check."""
    macros = {}
    for path in paths:
        for line in path.read_text(errors="replace").splitlines():
            m = define.match(line)
            if m:
                value = ("quoted", m.group(2)) if m.group(2) else ("angled", m.group(3)) if m.group(3) else ("macro", m.group(4))
                macros.setdefault(m.group(1), []).append(value)
    return macros


def expand(macros, name, seen=()):
    """Every header name a macro may stand for, followed through macros naming macros."""
    for kind, text in macros.get(name, []):
        if kind == "macro":
            if text not in seen:
                yield from expand(macros, text, seen + (name,))
        else:
            yield kind == "quoted", text


def includes_of(root, path, macros):
    """(line number, how it is written, target relative to ROOT) of each include that stays in
    ROOT; an include through a macro of the project's yields each file the macro may name."""
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        m = include.match(line)
        if not m:
            continue
        if m.group(3):
            names = [(quoted, text, f'"{text}" through the macro {m.group(3)}')
                     for quoted, text in expand(macros, m.group(3))]
        else:
            written = m.group(1) or m.group(2)
            names = [(bool(m.group(1)), written, f'"{written}"')]
        for quoted, written, label in names:
            beside = path.parent / written
            target = beside if quoted and beside.exists() else root / written
            target = pathlib.Path(os.path.normpath(target))
            if target.is_relative_to(root):
                yield number, label, target.relative_to(root)


def shown(written, target):
    """The target, and how the include wrote it (WRITTEN, quoted) where that differs."""
    return str(target) if written == f'"{target}"' else f"{target} (written {written})"


def check_includes(root):
    needs, problems = read_layers(root)
    engine_links, engine_parts, engine_problems = read_engine_links(root)
    bound, test_problems = test_folders(root, needs)
    problems += engine_problems + test_problems

    def tests_allowed(folder, allowed):
        if folder.parts[:2] in (("tests", "engine"), ("tests", "support")):
            return True
        owner = next((bound[f] for f in bound if folder == f or f in folder.parents), None)
        return owner in allowed

    def engine_dir(module):
        return "engine/" + next((f for f, ps in engine_parts.items() if module in [n for n, _ in ps]), module)

    def app_rule(who, what, target, written, at):
        """The run knows no game; the car game's content includes all of it; the cake's, the cake
        and the layers it needs. No part of the app includes another executable's content."""
        if what[0] == "engine" or (what[0] == "app" and what[1] in ("run", who)):
            return None
        if what[0] == "app":
            return (f"{at}app/{who if who != 'run' else ''} includes {shown(written, target)}, the content "
                    f"of another executable: the run includes only app/ and app/window/, and each content "
                    f"its own folder")
        if who == "car" and what[0] in ("layer", "scene"):
            return None
        if who == "cake" and what[0] == "layer" and what[1] in needs.get("cake", set()) | {"cake"}:
            return None
        if who == "run" and what[0] in ("layer", "scene"):
            return (f"{at}the app's run includes {shown(written, target)}, but it knows no game: it plays "
                    f"the Content (app/Content.h) an executable gives it")
        if who == "cake" and what[0] in ("layer", "scene"):
            may = ", ".join(sorted(needs.get("cake", set()) | {"cake"}))
            return (f"{at}the cake's content includes {shown(written, target)}, which is the car game's: "
                    f"the cake executable links no library of the car game (it may include: {may})")
        return f"{at}app/ includes {shown(written, target)}, a helper of the tests"

    def rule(owner, target, written, number, rel):
        kind, who = owner
        what = classify(target, engine_parts)
        if not what:
            return None
        at = f"{rel}:{number}: "
        if kind == "app":
            return app_rule(who, what, target, written, at)
        if kind == "engine":
            if what[0] == "engine":
                allowed = engine_links.get(who, set())
                if what[1] == who or what[1] in allowed:
                    return None
                return (f"{at}engine_{who} includes {shown(written, target)}, against the order of the "
                        f"engine's modules: engine_{who} may include itself and the modules it links in "
                        f"{engine_dir(who)}/CMakeLists.txt ({', '.join(sorted(allowed)) or 'none'})")
            return f"{at}engine_{who} includes {shown(written, target)}, but the engine knows nothing of game/ or app/"
        if kind == "scene":
            if what[0] in ("app", "tests"):
                return f"{at}the scene builder includes {shown(written, target)}, which sits above the game"
            return None
        allowed = needs[who] | {who}
        may = ", ".join(sorted(allowed))
        if what[0] == "engine":
            return None
        if what[0] == "layer":
            if what[1] in allowed:
                return None
            return (f"{at}{who} includes {shown(written, target)}, against the order of the game's "
                    f"libraries ({who} may include: {may}); reach {what[1]} {SEAM_HINT.format(who=who)}")
        if what[0] == "scene":
            return (f"{at}{who} includes {shown(written, target)}, a header of the scene builder, which "
                    f"no subsystem may include: game/*.h sits above every layer ({who} may include: {may}); "
                    f"what {who} needs of the scene is a seam record declared in {who} and wired in "
                    f"game/SeamWiring.cpp")
        if what[0] == "tests" and kind == "test" and tests_allowed(what[1], allowed):
            return None
        if what[0] == "tests":
            return (f"{at}{who} includes {shown(written, target)}, a helper of tests that link more "
                    f"than {who} (the tests of {who} may include the helpers of the tests of: {may}, "
                    f"and tests/engine, tests/support); a test that needs it belongs beside it")
        return f"{at}{who} includes {shown(written, target)}, which sits above the game's libraries"

    sources = []
    for top in ("engine", "game", "app"):
        for path in sorted((root / top).rglob("*")):
            rel = path.relative_to(root)
            owner = classify(rel, engine_parts)
            if path.suffix in SOURCE_SUFFIXES and owner and path.is_file():
                if owner[0] == "layer" and owner[1] not in needs:
                    problems.append(f"{rel}: the folder game/{owner[1]} is not a declared layer in game/CMakeLists.txt")
                    continue
                sources.append((path, owner))
    for folder, layer in bound.items():
        for path in sorted((root / folder).glob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                sources.append((path, ("test", layer)))

    macros = read_macros(path for path, _ in sources)
    for path, owner in sources:
        rel = path.relative_to(root)
        for number, written, target in includes_of(root, path, macros):
            refusal = rule(owner, target, written, number, rel)
            if refusal:
                problems.append(refusal)
    return problems


# "file.cpp:12: undefined reference to `f()'", or "[ld: ]file.o:(.text+0x1c): ..." without debug info.
undefined = re.compile(
    r"^(?:\S*ld: )?(?P<where>\S.*?):(?:(?P<line>\d+)|\([^)]*\)):? undefined reference to [`'](?P<symbol>.*)'$")


def defined_in(archive_dir):
    """Which library of the game defines each function: {demangled symbol: library name}."""
    owners = {}
    for archive in sorted(pathlib.Path(archive_dir).glob("libzorvan_game*.a")):
        name = archive.stem[len("libzorvan_game"):].lstrip("_") or "the scene builder"
        out = subprocess.run(["nm", "-C", "--defined-only", str(archive)], capture_output=True, text=True).stdout
        for line in out.splitlines():
            fields = line.split(" ", 2)
            if len(fields) == 3 and fields[1] in "TWVBDRu":
                owners.setdefault(fields[2], name)
    return owners


def run_link(root, layer, command):
    link = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    sys.stderr.write(link.stdout)
    if link.returncode == 0:
        return 0
    needs, _ = read_layers(root)
    allowed = needs.get(layer, set()) | {layer}
    owners = None
    seen = set()
    for line in link.stdout.splitlines():
        m = undefined.match(line)
        if not m:
            continue
        if owners is None:
            archives = [pathlib.Path(a) for a in command if re.fullmatch(r"(.*/)?libzorvan_game\w*\.a", a)]
            owners = defined_in(archives[0].parent if archives else ".")
        owner = owners.get(m.group("symbol"))
        if not owner or owner in allowed:
            continue
        where = pathlib.Path(m.group("where"))
        # A build that compiles with relative paths (a compiler cache's base folder) names the
        # source from the folder the link runs in.
        if not where.is_absolute():
            where = pathlib.Path(os.path.normpath(pathlib.Path.cwd() / where))
        if where.is_relative_to(root):
            where = where.relative_to(root)
        at = f"{where}:{m.group('line')}" if m.group("line") else str(where)
        message = (f"{at}: {layer} calls {m.group('symbol')} of {owner}, against the order of the game's "
                   f"libraries ({layer} may call: {', '.join(sorted(allowed))}); reach {owner} "
                   f"{SEAM_HINT.format(who=layer)}")
        if message not in seen:
            seen.add(message)
            print(message, file=sys.stderr)
    return link.returncode


def main(argv):
    if argv[:1] == ["--link"]:
        if len(argv) < 4 or argv[2] != "--":
            sys.exit("usage: check_layers.py --link LAYER -- LINK_COMMAND...")
        root = pathlib.Path(__file__).resolve().parent.parent
        return run_link(root, argv[1], argv[3:])
    root = pathlib.Path(argv[0] if argv else ".").resolve()
    problems = check_includes(root)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
