# Makes pandoc's reference document for ODT or DOCX from pandoc's own default, set for the
# worksheet: A4 with print.css's margins, code small enough that a line of the cell (93
# characters) fits the width, table cells with borders, and the styles that the marks filter
# (marks.lua) names for answer lines, write-in cells, the drawing box and letter boxes.
# Made at build time from the pandoc that writes the documents, so the two always match.
#   cmake -DPANDOC=<pandoc> -DFORMAT=odt|docx -DOUT=<reference file> -P make_reference.cmake
cmake_minimum_required(VERSION 3.20)

get_filename_component(out_folder ${OUT} DIRECTORY)
set(work ${out_folder}/reference-${FORMAT})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
execute_process(COMMAND ${PANDOC} --print-default-data-file reference.${FORMAT} OUTPUT_FILE ${work}.zip
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${work}.zip WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)

# replace_once(<file> <old> <new>): a newer pandoc whose default differs stops the build here,
# rather than giving a Letter page or unruled tables without a word.
function(replace_once file old new)
    file(READ ${work}/${file} text)
    string(FIND "${text}" "${old}" first)
    string(FIND "${text}" "${old}" last REVERSE)
    if(first EQUAL -1 OR NOT first EQUAL last)
        message(FATAL_ERROR "${file} of pandoc's reference.${FORMAT}: \"${old}\" is not there once")
    endif()
    string(REPLACE "${old}" "${new}" text "${text}")
    file(WRITE ${work}/${file} "${text}")
endfunction()

if(FORMAT STREQUAL "odt")
    replace_once(styles.xml [[fo:page-width="8.5in"]] [[fo:page-width="21cm"]])
    replace_once(styles.xml [[fo:page-height="11in"]] [[fo:page-height="29.7cm"]])
    replace_once(styles.xml [[fo:margin-top="1in"]] [[fo:margin-top="1.8cm"]])
    replace_once(styles.xml [[fo:margin-bottom="1in"]] [[fo:margin-bottom="1.6cm"]])
    replace_once(styles.xml [[fo:margin-left="1in"]] [[fo:margin-left="1.6cm"]])
    replace_once(styles.xml [[fo:margin-right="1in"]] [[fo:margin-right="1.6cm"]])
    # pandoc's own definitions of these are renamed out of the way; ours follow.
    foreach(style Table_20_Contents Preformatted_20_Text Source_Text)
        replace_once(styles.xml "style:name=\"${style}\"" "style:name=\"${style}_20_Default\"")
    endforeach()
    replace_once(styles.xml [[</office:styles>]] [[
    <style:style style:name="Table_20_Contents" style:display-name="Table Contents" style:family="paragraph" style:parent-style-name="Standard" style:class="extra">
      <style:paragraph-properties fo:padding="0.6mm" fo:border="0.5pt solid #808080" style:join-border="true"/>
    </style:style>
    <style:style style:name="Preformatted_20_Text" style:display-name="Preformatted Text" style:family="paragraph" style:parent-style-name="Standard" style:class="html">
      <style:paragraph-properties fo:margin-top="0cm" fo:margin-bottom="0cm" style:contextual-spacing="false"/>
      <style:text-properties style:font-name="Courier New" fo:font-size="8.5pt" style:font-name-asian="Courier New" style:font-size-asian="8.5pt" style:font-name-complex="Courier New" style:font-size-complex="8.5pt"/>
    </style:style>
    <style:style style:name="Source_Text" style:family="text">
      <style:text-properties style:font-name="Courier New" fo:font-size="8.5pt" style:font-name-asian="Courier New" style:font-size-asian="8.5pt" style:font-name-complex="Courier New" style:font-size-complex="8.5pt"/>
    </style:style>
    <style:style style:name="Answer_20_Line" style:display-name="Answer Line" style:family="paragraph" style:parent-style-name="Standard">
      <style:paragraph-properties fo:line-height="9mm" fo:margin-top="0cm" fo:margin-bottom="0cm" fo:padding="0cm" fo:border-top="none" fo:border-left="none" fo:border-right="none" fo:border-bottom="0.5pt solid #808080" style:join-border="false" fo:keep-with-next="always"/>
    </style:style>
    <style:style style:name="Answer_20_Last_20_Line" style:display-name="Answer Last Line" style:family="paragraph" style:parent-style-name="Answer_20_Line">
      <style:paragraph-properties fo:margin-bottom="3mm" fo:keep-with-next="auto"/>
    </style:style>
    <style:style style:name="Write_20_In" style:display-name="Write In" style:family="paragraph" style:parent-style-name="Table_20_Contents">
      <style:paragraph-properties fo:line-height="9mm"/>
    </style:style>
    <style:style style:name="Drawing_20_Box" style:display-name="Drawing Box" style:family="paragraph" style:parent-style-name="Standard">
      <style:paragraph-properties fo:line-height="70mm" fo:margin-top="2mm" fo:margin-bottom="3mm" fo:padding="0cm" fo:border="0.5pt solid #808080"/>
    </style:style>
    <style:style style:name="Name_20_Line" style:display-name="Name Line" style:family="paragraph" style:parent-style-name="Standard">
      <style:paragraph-properties fo:margin-top="2mm" fo:margin-bottom="4mm"/>
    </style:style>
    <style:style style:name="Letter_20_Boxes" style:display-name="Letter Boxes" style:family="text">
      <style:text-properties fo:font-family="'DejaVu Sans'" fo:font-size="16pt" fo:letter-spacing="0.5mm"/>
    </style:style>
  </office:styles>]])
    set(files mimetype META-INF Configurations2 Thumbnails content.xml manifest.rdf meta.xml settings.xml styles.xml)
else()
    replace_once(word/document.xml [[<w:sectPr />]]
                 [[<w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1021" w:right="907" w:bottom="907" w:left="907" w:header="567" w:footer="567" w:gutter="0"/></w:sectPr>]])
    replace_once(word/styles.xml [[w:styleId="VerbatimChar"]] [[w:styleId="VerbatimCharDefault"]])
    replace_once(word/styles.xml [[w:type="table" w:default="1" w:styleId="Table"]] [[w:type="table" w:styleId="TableDefault"]])
    replace_once(word/styles.xml [[</w:styles>]] [[
  <w:style w:type="character" w:customStyle="1" w:styleId="VerbatimChar">
    <w:name w:val="Verbatim Char"/>
    <w:basedOn w:val="BodyTextChar"/>
    <w:rPr><w:rFonts w:ascii="Consolas" w:hAnsi="Consolas"/><w:sz w:val="17"/></w:rPr>
  </w:style>
  <w:style w:type="table" w:default="1" w:styleId="Table">
    <w:name w:val="Table"/>
    <w:basedOn w:val="TableNormal"/>
    <w:qFormat/>
    <w:tblPr>
      <w:tblInd w:w="0" w:type="dxa"/>
      <w:tblBorders>
        <w:top w:val="single" w:sz="4" w:space="0" w:color="808080"/>
        <w:left w:val="single" w:sz="4" w:space="0" w:color="808080"/>
        <w:bottom w:val="single" w:sz="4" w:space="0" w:color="808080"/>
        <w:right w:val="single" w:sz="4" w:space="0" w:color="808080"/>
        <w:insideH w:val="single" w:sz="4" w:space="0" w:color="808080"/>
        <w:insideV w:val="single" w:sz="4" w:space="0" w:color="808080"/>
      </w:tblBorders>
      <w:tblCellMar>
        <w:top w:w="0" w:type="dxa"/>
        <w:left w:w="85" w:type="dxa"/>
        <w:bottom w:w="0" w:type="dxa"/>
        <w:right w:w="85" w:type="dxa"/>
      </w:tblCellMar>
    </w:tblPr>
  </w:style>
</w:styles>]])
    file(GLOB files RELATIVE ${work} ${work}/*)
endif()

# The same bytes from the same pandoc: every file with one fixed date.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT} --format=zip --mtime=1980-01-01 ${files}
                WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
