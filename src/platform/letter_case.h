// Upper and lower case of single Windows-1250 letters: the ASCII letters and the letters of
// the code page's upper half (Czech, Slovak, Polish, Hungarian ...). Bytes that are not
// letters, and letters without a case partner in the code page (ß), stay as they are.
#pragma once

namespace lhx::platform {

char UpperWin1250(char c);
char LowerWin1250(char c);

}  // namespace lhx::platform
