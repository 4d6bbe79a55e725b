#!/usr/bin/env python3
"""Shows that tools/check_layers.py refuses what it exists to refuse, one case per run.

  refusals.py CHECK relative-include ROOT
  refusals.py CHECK scene-builder-include ROOT
  refusals.py CHECK engine-include ROOT
  refusals.py CHECK wrong-way-call BUILD_COMMAND...

The include cases run CHECK on a small tree in a temporary folder, with the real order of the
game's libraries (ROOT/game/CMakeLists.txt), one include the right way and one against it. The
call case runs BUILD_COMMAND, which links a call of core into economy as the tests of core link.
A case passes when the only refusal is the wrong one, naming its file, line and rule; it prints it.
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile


def tree(root, files):
    """A temporary source tree with the real order and FILES ({path: text})."""
    top = pathlib.Path(tempfile.mkdtemp(prefix="zorvan-layers-"))
    (top / "game").mkdir()
    shutil.copy(root / "game/CMakeLists.txt", top / "game/CMakeLists.txt")
    for path, text in files.items():
        (top / path).parent.mkdir(parents=True, exist_ok=True)
        (top / path).write_text(text)
    return top


# Each include case: the files of its tree and the parts of the one refusal it must print.
INCLUDE_CASES = {
    # Beside the file first, as the compiler looks: the first include stays in core.
    "relative-include": ({
        "game/core/data/CarItem.h": "#pragma once\n",
        "game/economy/grid/CritRule.h": "#pragma once\n",
        "game/core/util/CritPrice.h": '#pragma once\n\n#include "../data/CarItem.h"\n'
                                      '#include "../../economy/grid/CritRule.h"\n',
    }, ['game/core/util/CritPrice.h:4: core includes game/economy/grid/CritRule.h '
        '(written "../../economy/grid/CritRule.h")',
        "against the order of the game's libraries (core may include: core, platform)"]),
    # The scene builder itself includes every layer.
    "scene-builder-include": ({
        "game/SeamWiring.h": "#pragma once\n",
        "game/SeamWiring.cpp": '#include "game/SeamWiring.h"\n#include "game/economy/grid/Slot.h"\n',
        "game/economy/grid/Slot.h": "#pragma once\n",
        "game/economy/grid/Slot.cpp": '#include "game/economy/grid/Slot.h"\n#include "game/SeamWiring.h"\n',
    }, ["game/economy/grid/Slot.cpp:2: economy includes game/SeamWiring.h, a header of the scene builder",
        "no subsystem may include"]),
    # A module includes the modules its CMakeLists.txt links (ui links base, not the reverse); a
    # module named in a comment is not linked.
    "engine-include": ({
        "engine/base/CMakeLists.txt": "# engine_ui shows the log.\nzorvan_library(engine_base SOURCES Log.cpp)\n",
        "engine/ui/CMakeLists.txt": "zorvan_library(engine_ui SOURCES Text.cpp LIBS engine_base)\n",
        "engine/base/Log.h": '#pragma once\n\n#include "engine/ui/Text.h"\n',
        "engine/ui/Text.h": '#pragma once\n\n#include "../base/Log.h"\n',
    }, ["engine/base/Log.h:3: engine/base includes engine/ui/Text.h, against the order of the engine's "
        "modules: engine/base may include itself and the modules engine_base links", "(none)"]),
}


def include_case(check, root, files, expected):
    top = tree(root, files)
    try:
        run = subprocess.run([sys.executable, check, str(top)], capture_output=True, text=True)
    finally:
        shutil.rmtree(top)
    refusals = run.stdout.splitlines()
    print(run.stdout, end="")
    if run.returncode != 1 or len(refusals) != 1 or not all(part in refusals[0] for part in expected):
        sys.exit(f"expected exit 1 and one refusal holding {expected}; got exit {run.returncode}{run.stderr}")


def wrong_way_call(build):
    run = subprocess.run(build, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    source = pathlib.Path(__file__).with_name("WrongWayCall.cpp").read_text().splitlines()
    line = next(n for n, text in enumerate(source, 1) if "MachinePriceLevel(10)" in text)
    expected = (f"tests/game/layers/WrongWayCall.cpp:{line}: core calls game::crit::MachinePriceLevel(int) "
                "of economy, against the order of the game's libraries (core may call: core, platform)")
    refusals = [text for text in run.stdout.splitlines() if " calls " in text and "against the order" in text]
    print("\n".join(refusals))
    if run.returncode == 0 or len(refusals) != 1 or not refusals[0].startswith(expected):
        sys.exit(f"expected the link to fail with: {expected}...\n--- the build said:\n{run.stdout}")


def main(check, case, args):
    if case in INCLUDE_CASES:
        include_case(check, pathlib.Path(args[0]), *INCLUDE_CASES[case])
    elif case == "wrong-way-call":
        wrong_way_call(args)
    else:
        sys.exit(f"unknown case {case}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
