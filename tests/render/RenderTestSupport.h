#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace rendertest {

// Where tests write what they make (inside the build folder).
std::string outputDir();
// The pack built beside the tests (the font lives there); added as a search path by the fixtures.
std::string packDir();
// NAME.png in a folder of references below the source tree (tests/render/reference by default).
std::string referencePath(const std::string& name, const std::string& folder = "tests/render/reference");

// Compares with tests/render/reference/NAME.png (or NAME.png in `folder`). Each channel may differ by
// `tolerance`, and at most `maxBadFraction` of the pixels may exceed it (llvmpipe and softpipe round a little
// differently). On failure writes NAME.actual.png and NAME.diff.png into outputDir() (one folder per test).
// With QG_UPDATE_REFERENCES=1 in the environment the reference is (re)written instead; the tests themselves
// need no variable.
::testing::AssertionResult matchesReference(const engine::Image& actual, const std::string& name,
                                            int tolerance = 12, double maxBadFraction = 0.004,
                                            const std::string& folder = "tests/render/reference");

// Search paths: the pack, then the test output folder. Clears the texture and frame caches.
void resetCaches();

// A w x h picture of one colour.
engine::Image solidImage(int w, int h, const engine::Color4B& c);

// A headless GLES 2 renderer (null when this machine cannot make one; callers ASSERT on it).
std::unique_ptr<engine::Renderer> makeHeadless(int w, int h);

}  // namespace rendertest
