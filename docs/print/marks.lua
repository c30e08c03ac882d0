-- The worksheet's marks for handwriting, made of real lines and boxes in every format, so that
-- they print without "background graphics" and open in LibreOffice and Word as they print:
--   ::: {.answer .rows-N}   N ruled answer lines
--   ::: drawing             a bordered box to draw in
--   ::: handwriting         around a table: its empty cells are boxes to write in
--   []{.letters count=N}    N letter boxes, one letter each
--   ::: name-line           Name, Class and Date lines
--   ::: card                a card's QR picture, code and title (its picture kept small)
-- In ODT a list item cannot hold a table, and in DOCX a table in one takes the item's indent into
-- every cell, so there lettered questions become paragraphs that start with their letter.

local html = FORMAT:match('html') ~= nil
local odt = FORMAT == 'odt'
local docx = FORMAT == 'docx'

local function rows_of(div)
  for _, class in ipairs(div.classes) do
    local rows = class:match('^rows%-(%d+)$')
    if rows then
      return tonumber(rows)
    end
  end
  error('an answer needs a number of lines: ::: {.answer .rows-N}')
end

local function repeated(text, count)
  return string.rep(text, count)
end

-- Word draws a table's row borders as they are; paragraphs with the same border would merge.
-- Every row but the last keeps with the next, so the lines of one answer stay on one page.
local function docx_ruled_rows(count, height, borders)
  local function row(keep)
    return '<w:tr><w:trPr><w:cantSplit/><w:trHeight w:val="' .. height .. '" w:hRule="exact"/></w:trPr>'
      .. '<w:tc><w:tcPr><w:tcW w:w="5000" w:type="pct"/></w:tcPr><w:p>'
      .. (keep and '<w:pPr><w:keepNext/></w:pPr>' or '') .. '</w:p></w:tc></w:tr>'
  end
  return '<w:tbl><w:tblPr><w:tblW w:w="5000" w:type="pct"/><w:tblBorders>' .. borders .. '</w:tblBorders>'
    .. '<w:tblLayout w:type="fixed"/><w:tblLook w:firstRow="0" w:lastRow="0" w:firstColumn="0" w:lastColumn="0"/>'
    .. '</w:tblPr><w:tblGrid><w:gridCol w:w="10092"/></w:tblGrid>' .. repeated(row(true), count - 1) .. row(false) .. '</w:tbl>'
    .. '<w:p><w:pPr><w:spacing w:before="0" w:after="0" w:line="120" w:lineRule="exact"/></w:pPr></w:p>'
end

local line = 'w:val="single" w:sz="4" w:space="0" w:color="808080"'
local none = 'w:val="nil"'

local function answer(div)
  local rows = rows_of(div)
  if html then
    local lines = {}
    for _ = 1, rows do
      table.insert(lines, pandoc.Div({}, { class = 'answer-line' }))
    end
    div.content = lines
    return div
  elseif odt then
    return pandoc.RawBlock('opendocument', repeated('<text:p text:style-name="Answer_20_Line"/>', rows - 1)
      .. '<text:p text:style-name="Answer_20_Last_20_Line"/>')
  elseif docx then
    return pandoc.RawBlock('openxml', docx_ruled_rows(rows, 510,
      '<w:top ' .. none .. '/><w:left ' .. none .. '/><w:bottom ' .. line .. '/><w:right ' .. none .. '/>'
      .. '<w:insideH ' .. line .. '/><w:insideV ' .. none .. '/>'))
  end
end

local function drawing(div)
  if odt then
    return pandoc.RawBlock('opendocument', '<text:p text:style-name="Drawing_20_Box"/>')
  elseif docx then
    return pandoc.RawBlock('openxml', docx_ruled_rows(1, 3969,
      '<w:top ' .. line .. '/><w:left ' .. line .. '/><w:bottom ' .. line .. '/><w:right ' .. line .. '/>'))
  end
  return div
end

local function name_line(div)
  if html then
    local function field(label, class)
      return { pandoc.Str(label), pandoc.Space(), pandoc.Span({}, { class = 'write-in ' .. class }) }
    end
    local words = {}
    for _, part in ipairs({ field('Name', 'long'), field('Class', 'short'), field('Date', 'short') }) do
      for _, inline in ipairs(part) do
        table.insert(words, inline)
      end
      table.insert(words, pandoc.Space())
    end
    div.content = { pandoc.Para(words) }
    return div
  end
  local text = 'Name ' .. repeated('_', 34) .. '   Class ' .. repeated('_', 12) .. '   Date ' .. repeated('_', 12)
  if odt then
    return pandoc.RawBlock('opendocument', '<text:p text:style-name="Name_20_Line">' .. text .. '</text:p>')
  elseif docx then
    return pandoc.RawBlock('openxml', '<w:p><w:pPr><w:spacing w:before="120" w:after="240"/></w:pPr>'
      .. '<w:r><w:t xml:space="preserve">' .. text .. '</w:t></w:r></w:p>')
  end
end

-- How many characters wide a cell must be: its longest word whole (a gene is never broken),
-- or its letter boxes, each about two characters wide, and a little room round them.
local function cell_need(cell)
  local need = 0
  pandoc.walk_block(pandoc.Div(cell.contents), {
    Str = function(str)
      need = math.max(need, utf8.len(str.text))
    end,
    RawInline = function(raw)
      local _, boxes = raw.text:gsub('☐', '')
      need = math.max(need, boxes * 2.4)
    end,
  })
  return need + 2
end

-- The columns of a table to write in (ODT, DOCX) share the width as their cells need it, not
-- as the Markdown's dashes say.
local function widths_by_content(tbl)
  local needs = {}
  for index = 1, #tbl.colspecs do
    needs[index] = 4
  end
  local function measure(rows)
    for _, row in ipairs(rows) do
      for index, cell in ipairs(row.cells) do
        needs[index] = math.max(needs[index], cell_need(cell))
      end
    end
  end
  measure(tbl.head.rows)
  for _, body in ipairs(tbl.bodies) do
    measure(body.body)
  end
  local total = 0
  for _, need in ipairs(needs) do
    total = total + need
  end
  for index, column in ipairs(tbl.colspecs) do
    tbl.colspecs[index] = { column[1], needs[index] / total }
  end
  return tbl
end

-- An empty cell of a handwriting table gets a box tall enough to write in.
local function write_in_cells(div)
  if not (odt or docx) then
    return div
  end
  local box = odt and pandoc.RawBlock('opendocument', '<text:p text:style-name="Write_20_In"/>')
    or pandoc.RawBlock('openxml', '<w:p><w:pPr><w:spacing w:before="0" w:after="0" w:line="510" w:lineRule="exact"/></w:pPr></w:p>')
  return div:walk({
    Cell = function(cell)
      if #cell.contents == 0 then
        cell.contents = { box }
      end
      return cell
    end,
    Table = widths_by_content,
  })
end

local function card(div)
  return div:walk({
    Image = function(image)
      image.attributes.width = '2.2cm'
      return image
    end,
  })
end

-- The part that holds a name line (the exit ticket) is cut off and handed in: never split.
local function part(div)
  local named = false
  div:walk({
    Div = function(inner)
      named = named or inner.classes:includes('name-line')
    end,
  })
  if named then
    div.classes:insert('whole')
  end
  return div
end

local divs = { part = part, answer = answer, drawing = drawing, handwriting = write_in_cells, ['name-line'] = name_line, card = card }

function Div(div)
  for class, make in pairs(divs) do
    if div.classes:includes(class) then
      return make(div)
    end
  end
end

function Span(span)
  if not span.classes:includes('letters') then
    return nil
  end
  local count = tonumber(span.attributes.count)
  if not count or count < 1 then
    error('letter boxes need a count: []{.letters count=N}')
  end
  if html then
    local boxes = {}
    for _ = 1, count do
      table.insert(boxes, pandoc.Span({}, { class = 'letter-box' }))
    end
    span.content = boxes
    return span
  elseif odt then
    return pandoc.RawInline('opendocument', '<text:span text:style-name="Letter_20_Boxes">' .. repeated('☐', count) .. '</text:span>')
  elseif docx then
    return pandoc.RawInline('openxml', '<w:r><w:rPr><w:rFonts w:ascii="DejaVu Sans" w:hAnsi="DejaVu Sans"/><w:sz w:val="32"/>'
      .. '<w:spacing w:val="20"/></w:rPr><w:t>' .. repeated('☐', count) .. '</w:t></w:r>')
  end
end

-- ODT and DOCX: "a) " and the item's first paragraph, then the rest of the item, for every item.
local function letter_of(number, style)
  if style == 'LowerAlpha' then
    return string.char(96 + number)
  elseif style == 'UpperAlpha' then
    return string.char(64 + number)
  end
  return tostring(number)
end

function OrderedList(list)
  if html then
    -- A list that goes on after a card starts at its own letter; WeasyPrint reads no "start",
    -- so the count is carried by a box around the list (print.css).
    local start = list.listAttributes.start
    if start > 1 then
      return pandoc.Div({ list }, { class = 'continued-list', style = 'counter-reset: list-item ' .. (start - 1) })
    end
    return nil
  end
  if not (odt or docx) then
    return nil
  end
  local blocks = {}
  local start, style, delimiter = list.listAttributes.start, list.listAttributes.style, list.listAttributes.delimiter
  for index, item in ipairs(list.content) do
    local mark = letter_of(start + index - 1, style)
    mark = delimiter == 'OneParen' and mark .. ')' or delimiter == 'TwoParens' and '(' .. mark .. ')' or mark .. '.'
    for position, block in ipairs(item) do
      if position == 1 and (block.t == 'Para' or block.t == 'Plain') then
        table.insert(block.content, 1, pandoc.Space())
        table.insert(block.content, 1, pandoc.Str(mark))
        block = pandoc.Para(block.content)
      end
      table.insert(blocks, block)
    end
  end
  return blocks
end

-- A paragraph that leads in to a table, a code block or a list (its words end in a colon) is
-- kept on the page of what it leads to (print.css: .lead-in).
local function leads_in(block, following)
  if block.t ~= 'Para' or not following then
    return false
  end
  if following.t == 'Table' or following.t == 'CodeBlock' then
    return true
  end
  local last = block.content[#block.content]
  return last ~= nil and last.t == 'Str' and last.text:sub(-1) == ':'
end

function Blocks(blocks)
  if not html then
    return nil
  end
  for index = #blocks - 1, 1, -1 do
    if leads_in(blocks[index], blocks[index + 1]) then
      blocks[index] = pandoc.Div({ blocks[index] }, { class = 'lead-in' })
    end
  end
  return blocks
end
