#!/usr/bin/env python3
"""Shows that tools/check_layers.py refuses what it exists to refuse, one case per run.

  refusals.py CHECK relative-include ROOT
  refusals.py CHECK scene-builder-include ROOT
  refusals.py CHECK engine-include ROOT
  refusals.py CHECK render-gl-include ROOT
  refusals.py CHECK app-include ROOT
  refusals.py CHECK header-suffixes ROOT
  refusals.py CHECK macro-include ROOT
  refusals.py CHECK wrong-way-call BUILD_COMMAND...

The include cases run CHECK on a small tree in a temporary folder, with the real order of the
game's libraries (ROOT/game/CMakeLists.txt), includes the right way and those against it. The
call case runs BUILD_COMMAND, which links a call of core into economy as the tests of core link.
A case passes when the only refusals are the wrong ones, each naming its file, line and rule; it
prints them.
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


# Each include case: the files of its tree and, for each refusal it must print, its parts.
INCLUDE_CASES = {
    # Beside the file first, as the compiler looks: the first include stays in core.
    "relative-include": ({
        "game/core/data/CarItem.h": "#pragma once\n",
        "game/economy/grid/CritRule.h": "#pragma once\n",
        "game/core/util/CritPrice.h": '#pragma once\n\n#include "../data/CarItem.h"\n'
                                      '#include "../../economy/grid/CritRule.h"\n',
    }, [['game/core/util/CritPrice.h:4: core includes game/economy/grid/CritRule.h '
         '(written "../../economy/grid/CritRule.h")',
         "against the order of the game's libraries (core may include: core, platform)"]]),
    # The scene builder itself includes every layer.
    "scene-builder-include": ({
        "game/SeamWiring.h": "#pragma once\n",
        "game/SeamWiring.cpp": '#include "game/SeamWiring.h"\n#include "game/economy/grid/Slot.h"\n',
        "game/economy/grid/Slot.h": "#pragma once\n",
        "game/economy/grid/Slot.cpp": '#include "game/economy/grid/Slot.h"\n#include "game/SeamWiring.h"\n',
    }, [["game/economy/grid/Slot.cpp:2: economy includes game/SeamWiring.h, a header of the scene builder",
         "no subsystem may include"]]),
    # A module includes the modules its CMakeLists.txt links (ui links base, not the reverse); a
    # module named in a comment is not linked.
    "engine-include": ({
        "engine/base/CMakeLists.txt": "# engine_ui shows the log.\nzorvan_library(engine_base SOURCES Log.cpp)\n",
        "engine/ui/CMakeLists.txt": "zorvan_library(engine_ui SOURCES Text.cpp LIBS engine_base)\n",
        "engine/base/Log.h": '#pragma once\n\n#include "engine/ui/Text.h"\n',
        "engine/ui/Text.h": '#pragma once\n\n#include "../base/Log.h"\n',
    }, [["engine/base/Log.h:3: engine_base includes engine/ui/Text.h, against the order of the engine's "
         "modules: engine_base may include itself and the modules it links in engine/base/CMakeLists.txt",
         "(none)"]]),
    # A folder's second library owns the files its <part>_sources list names, with their headers:
    # the window may use the rest of engine/render, engine_render may not use the window or SDL.
    "render-gl-include": ({
        "engine/sdl/CMakeLists.txt": "zorvan_library(engine_sdl SOURCES Sdl.cpp)\n",
        "engine/sdl/Sdl.h": "#pragma once\n",
        "engine/render/CMakeLists.txt": "set(gl_sources Window.cpp)\n"
                                        "zorvan_library(engine_render SOURCES Mesh.cpp)\n"
                                        "zorvan_library(engine_render_gl SOURCES ${gl_sources} LIBS engine_render engine_sdl)\n",
        "engine/render/Window.h": '#pragma once\n\n#include "engine/render/Mesh.h"\n#include "engine/sdl/Sdl.h"\n',
        "engine/render/Window.cpp": '#include "engine/render/Window.h"\n',
        "engine/render/Mesh.h": "#pragma once\n",
        "engine/render/Mesh.cpp": '#include "engine/render/Mesh.h"\n#include "engine/render/Window.h"\n'
                                  '#include "engine/sdl/Sdl.h"\n',
    }, [["engine/render/Mesh.cpp:2: engine_render includes engine/render/Window.h, against the order",
         "(none)"],
        ["engine/render/Mesh.cpp:3: engine_render includes engine/sdl/Sdl.h, against the order"]]),
    # The run knows no game; the car game's content may include all of it, the cake's only the
    # cake and what the cake links; no content includes another's.
    "app-include": ({
        "app/Run.h": '#pragma once\n\n#include "engine/render/Mesh.h"\n',
        "app/window/Screenshot.cpp": '#include "app/Run.h"\n#include "game/core/data/CarItem.h"\n',
        "app/car/CarContent.cpp": '#include "app/Run.h"\n#include "game/GameScene.h"\n'
                                  '#include "game/racing/hub/GameController.h"\n',
        "app/cake/CakeContent.cpp": '#include "game/cake/CakeScene.h"\n#include "game/core/data/CarItem.h"\n'
                                    '#include "game/racing/hub/GameController.h"\n#include "app/car/CarContent.h"\n',
        "app/car/CarContent.h": "#pragma once\n",
        "game/GameScene.h": "#pragma once\n",
        "game/core/data/CarItem.h": "#pragma once\n",
        "game/cake/CakeScene.h": "#pragma once\n",
        "game/racing/hub/GameController.h": "#pragma once\n",
    }, [["app/cake/CakeContent.cpp:3: the cake's content includes game/racing/hub/GameController.h, "
         "which is the car game's", "(it may include: cake, core, platform)"],
        ["app/cake/CakeContent.cpp:4: app/cake includes app/car/CarContent.h, the content of another executable"],
        ["app/window/Screenshot.cpp:2: the app's run includes game/core/data/CarItem.h, but it knows no game"]]),
    # Headers named .hpp and inline parts named .inl are sources like any other.
    "header-suffixes": ({
        "game/economy/grid/CritRule.h": "#pragma once\n",
        "game/core/util/CritTable.hpp": '#pragma once\n\n#include "game/economy/grid/CritRule.h"\n',
        "game/core/util/CritTable.inl": '#include "game/economy/grid/CritRule.h"\n',
    }, [["game/core/util/CritTable.hpp:3: core includes game/economy/grid/CritRule.h, against the order"],
        ["game/core/util/CritTable.inl:1: core includes game/economy/grid/CritRule.h, against the order"]]),
    # An include through a macro the project defines is followed to each file the macro names (here
    # in another file, through a second macro); a library's own macro (FT_FREETYPE_H) is not ours.
    "macro-include": ({
        "game/economy/grid/CritRule.h": "#pragma once\n",
        "game/core/util/Headers.h": '#pragma once\n\n#define CRIT_RULE_HEADER "game/economy/grid/CritRule.h"\n',
        "game/core/util/CritPrice.cpp": '#include "game/core/util/Headers.h"\n#define CRIT CRIT_RULE_HEADER\n'
                                        '#include CRIT\n#include FT_FREETYPE_H\n',
    }, [["game/core/util/CritPrice.cpp:3: core includes game/economy/grid/CritRule.h "
         '(written "game/economy/grid/CritRule.h" through the macro CRIT)', "against the order"]]),
}


def include_case(check, root, files, expected):
    top = tree(root, files)
    try:
        run = subprocess.run([sys.executable, check, str(top)], capture_output=True, text=True)
    finally:
        shutil.rmtree(top)
    refusals = sorted(run.stdout.splitlines())
    print(run.stdout, end="")
    met = len(refusals) == len(expected) and all(
        all(part in refusal for part in parts) for refusal, parts in zip(refusals, expected))
    if run.returncode != 1 or not met:
        sys.exit(f"expected exit 1 and the refusals holding {expected}; got exit {run.returncode}{run.stderr}")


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
