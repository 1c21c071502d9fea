/*
 * Numbers the mail content kinds from 1; MailBoxItemFormatter packs them as int32.
 */
#pragma once

namespace jambry {

enum class MailContentType { Normal = 1, Reward = 2, OpenLink = 3, Input = 4 };

}  // namespace jambry
