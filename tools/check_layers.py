#!/usr/bin/env python3
"""Holds the order of the libraries: every include and every call runs down it.

  check_layers.py [ROOT]
      Prints every include against the order as file:line and the rule; exits 1 when there is one.
      - game/<layer>/ includes its own layer and the layers it needs (game/CMakeLists.txt, the
        `set(layer_needs_<layer> ...)` lines), never the scene builder (game/*.h) nor app/;
      - the scene builder (game/*.cpp, game/*.h) includes every layer, never app/;
      - engine/<module>/ includes the engine modules its CMakeLists.txt links, nothing of game/;
      - the tests of a layer (zorvan_layer_test(... LAYER <layer>)) include as that layer does,
        and a test folder below tests/game/<layer>/ links the game only that way.
      An include is resolved as the compiler does: beside the including file first, then ROOT.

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
    """Each engine module and the modules its CMakeLists.txt links, plus any circle among them."""
    modules = sorted(p.parent.name for p in (root / "engine").glob("*/CMakeLists.txt"))
    links = {}
    for module in modules:
        text = re.sub(r"#.*", "", (root / "engine" / module / "CMakeLists.txt").read_text())
        named = set(re.findall(r"\bengine_([a-z0-9]+)", text))
        links[module] = {m for m in named if m in modules and m != module}
    problems = []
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

    for module in modules:
        if module not in state:
            visit(module, [module])
    return links, problems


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


def classify(rel):
    """Who owns a path relative to ROOT: ("engine", module), ("layer", name), ("scene", file),
    ("app",), ("tests", folder) or None."""
    parts = rel.parts
    if len(parts) >= 3 and parts[0] == "engine":
        return ("engine", parts[1])
    if parts[:1] == ("game",):
        return ("layer", parts[1]) if len(parts) > 2 else ("scene", parts[1])
    if parts[:1] == ("app",):
        return ("app",)
    if parts[:1] == ("tests",):
        return ("tests", pathlib.PurePath(*parts[:-1]))
    return None


include = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def includes_of(root, path):
    """(line number, written name, target relative to ROOT) of each include that stays in ROOT."""
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        m = include.match(line)
        if not m:
            continue
        written = m.group(1) or m.group(2)
        beside = path.parent / written
        target = beside if m.group(1) and beside.exists() else root / written
        target = pathlib.Path(os.path.normpath(target))
        if target.is_relative_to(root):
            yield number, written, target.relative_to(root)


def shown(written, target):
    return str(target) if written == str(target) else f'{target} (written "{written}")'


def check_includes(root):
    needs, problems = read_layers(root)
    engine_links, engine_problems = read_engine_links(root)
    bound, test_problems = test_folders(root, needs)
    problems += engine_problems + test_problems

    def tests_allowed(folder, allowed):
        if folder.parts[:2] in (("tests", "engine"), ("tests", "support")):
            return True
        owner = next((bound[f] for f in bound if folder == f or f in folder.parents), None)
        return owner in allowed

    def rule(owner, target, written, number, rel):
        kind, who = owner
        what = classify(target)
        if not what:
            return None
        at = f"{rel}:{number}: "
        if kind == "engine":
            if what[0] == "engine":
                allowed = engine_links.get(who, set())
                if what[1] == who or what[1] in allowed:
                    return None
                return (f"{at}engine/{who} includes {shown(written, target)}, against the order of the "
                        f"engine's modules: engine/{who} may include itself and the modules engine_{who} "
                        f"links in engine/{who}/CMakeLists.txt ({', '.join(sorted(allowed)) or 'none'})")
            return f"{at}engine/{who} includes {shown(written, target)}, but the engine knows nothing of game/ or app/"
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
    for top in ("engine", "game"):
        for path in sorted((root / top).rglob("*")):
            rel = path.relative_to(root)
            owner = classify(rel)
            if path.suffix in (".h", ".cpp") and owner and path.is_file():
                if owner[0] == "layer" and owner[1] not in needs:
                    problems.append(f"{rel}: the folder game/{owner[1]} is not a declared layer in game/CMakeLists.txt")
                    continue
                sources.append((path, owner))
    for folder, layer in bound.items():
        for path in sorted((root / folder).glob("*")):
            if path.suffix in (".h", ".cpp") and path.is_file():
                sources.append((path, ("test", layer)))

    for path, owner in sources:
        rel = path.relative_to(root)
        for number, written, target in includes_of(root, path):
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
        if where.is_absolute() and where.is_relative_to(root):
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
