// Every class of the model, for code that tells them apart.
#pragma once

#include "core/model/SQLSelectStmtComponent.h"
#include "core/model/columns/SQLAnyExpressionColumnComponent.h"
#include "core/model/columns/SQLFieldColumnComponent.h"
#include "core/model/conditions/SQLBracketedConditionComponent.h"
#include "core/model/conditions/SQLCompareConditionComponent.h"
#include "core/model/conditions/SQLConditionValueComponent.h"
#include "core/model/sources/SQLAnyExpressionSourceComponent.h"
#include "core/model/sources/SQLBracketedSourceNodeComponent.h"
#include "core/model/sources/SQLIdentifierSourceComponent.h"
#include "core/model/sources/SQLJoinSourceNodeComponent.h"
#include "core/model/sources/SQLSubquerySourceComponent.h"
