#include <gtest/gtest.h>

#include "engine/render/Image.h"
