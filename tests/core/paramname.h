// The name of a parameterised case as GoogleTest takes it: the case's own
// name, with every character but letters and digits turned into '_'.
#pragma once

#include <cctype>
#include <string>

struct ParamName {
    template <typename Info>
    std::string operator()(const Info& info) const
    {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    }
};
