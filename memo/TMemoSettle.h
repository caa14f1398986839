#pragma once

#include <functional>

class TMemoModel;
class TMemoView;

// How a part of the box's control runs a command on the model and the view: the control settles
// afterwards (the view follows the caret, one announcement, the signals), as after a key.
using TMemoModelCommand = std::function<void(TMemoModel&, TMemoView&)>;
using TMemoSettle = std::function<void(const TMemoModelCommand&)>;
