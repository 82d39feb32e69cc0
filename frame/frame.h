// Everything that a generated source forwards to.

#pragma once

#include "frame/fields/enumeration.h"
#include "frame/fields/layout.h"
#include "frame/fields/list.h"
#include "frame/fields/owned.h"
#include "frame/fields/scalar.h"
#include "frame/operations/lifecycle.h"
#include "frame/operations/merge.h"
#include "frame/operations/parse.h"
#include "frame/operations/serialize.h"
#include "frame/unit.h"
