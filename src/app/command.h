#pragma once

#include "ui/command.h"
