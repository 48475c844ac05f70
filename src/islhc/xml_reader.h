// The streaming reader of exchange files: it recognises start tags with their attributes,
// empty-element tags, end tags, comments, processing instructions and declarations, and
// hands each start tag with its attributes to a handler at the moment the tag is read.
// Character data between tags is ignored; attribute values are taken as written (entity
// references are not translated); end tags are not matched against start tags. The file is
// read once, as a stream that is never held whole, and no document tree is built.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "islhc/xml_source.h"

namespace lhx::islhc {

struct XmlAttribute {
  std::string_view name;
  std::string_view value;
};

// A start tag as handed over. The texts point into the reader's buffer and are valid only
// during the handler's call.
struct XmlStartTag {
  std::string_view name;
  std::vector<XmlAttribute> attributes;  // in file order
  bool has_content = false;              // false for an empty-element tag (<B/>)
  size_t offset = 0;                     // of the "<" in the file
  int line = 1;                          // the line of that "<"

  // The value of the first attribute of that name (compared exactly); empty when missing.
  std::string_view Value(std::string_view attribute) const;
  bool Has(std::string_view attribute) const;
};

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // Each start tag as it is read; answering false stops the reading there.
  virtual bool StartElement(const XmlStartTag& tag) = 0;
  // A malformed attribute, with the message for the operator (Windows-1250). By default it is
  // shown in a message box.
  virtual void AttributeError(const std::string& message);
  // Every 200 bytes of the file: by default shows XmlProgressText as the progress line and
  // lets pending events run.
  virtual void Progress(size_t position, size_t size);
};

// "{position} bytů z celkových {size}" (Windows-1250).
std::string XmlProgressText(size_t position, size_t size);

struct XmlReadResult {
  bool opened = true;     // false when the file could not be opened
  size_t size = 0;        // of the input in bytes
  size_t offset = 0;      // where reading stopped: the size, unless the handler stopped it
  int line = 1;           // the line of `offset` (CR, LF and CR LF each end a line)
  bool stopped = false;   // the handler answered false
  size_t elements = 0;    // start tags handed over
  int open_elements = 0;  // elements still open when the input ended
  std::vector<std::string> errors;  // the attribute messages, as given to the handler
  std::string failure;  // why the file could not be read to its end (its encoding, the disk)
};

// Reads a text held in memory.
XmlReadResult ReadXml(std::string_view text, XmlHandler& handler);
// Reads a text from a source block by block; `size` is its size as shown in the progress.
XmlReadResult ReadXml(XmlSource& source, size_t size, XmlHandler& handler);
// Reads a file (path in Windows-1250) as a stream, in Windows-1250: a UTF-8 file is converted
// as it is read. `size` is the size of the text for the progress (a checked file's
// XmlCheckResult::size); 0 takes the file's size. A file that cannot be opened gives opened
// false.
XmlReadResult ReadXmlFile(const std::string& path, XmlHandler& handler, size_t size = 0);

}  // namespace lhx::islhc
