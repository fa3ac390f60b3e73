// Every action in one include.
#pragma once

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
