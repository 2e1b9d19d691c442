#pragma once

namespace velmoras {

// The user's answer to a repair awaiting approval.
enum class SmartApprovalDecision { approved, declined, cancelled };

}  // namespace velmoras
