#pragma once

#include "data/QuestionTemplate.h"

// Question layout known to the factory under its own name. Its records are
// questions, read and written as QuestionTemplate reads and writes them.
class MatterTemplate : public QuestionTemplate {
public:
    static const RowLayout& layout();
};
