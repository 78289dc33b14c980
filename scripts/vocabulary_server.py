"""PHP and VBScript (ASP) words for the code assistant's vocabulary
(make_vocabulary.py): PHP's keywords, superglobals and the functions of its
core and bundled extensions; VBScript's statements, keywords and functions
and the members of the ASP objects."""

PHP_KEYWORDS = """abstract and array as break callable case catch class clone const continue
declare default do echo else elseif empty enddeclare endfor endforeach endif endswitch
endwhile enum eval exit die extends final finally fn for foreach function global goto if
implements include include_once instanceof insteadof interface isset list match namespace
new or print private protected public readonly require require_once return static switch
throw trait try unset use var while xor yield true false null self parent
__CLASS__ __DIR__ __FILE__ __FUNCTION__ __LINE__ __METHOD__ __NAMESPACE__ __TRAIT__
PHP_EOL PHP_VERSION PHP_OS PHP_INT_MAX PHP_INT_SIZE E_ALL E_ERROR E_WARNING E_NOTICE
E_STRICT E_DEPRECATED""".split()

PHP_SUPERGLOBALS = "$GLOBALS $_SERVER $_GET $_POST $_FILES $_COOKIE $_SESSION $_REQUEST $_ENV $this".split()

PHP_FUNCTIONS = """
strlen strtolower strtoupper ucfirst ucwords lcfirst trim ltrim rtrim chop str_replace
str_ireplace substr substr_count substr_replace strpos stripos strrpos strripos strstr stristr
strrchr str_contains str_starts_with str_ends_with str_pad str_repeat str_split strrev
str_word_count wordwrap nl2br htmlspecialchars htmlspecialchars_decode htmlentities
html_entity_decode strip_tags addslashes stripslashes addcslashes stripcslashes quotemeta
chr ord sprintf printf vsprintf vprintf fprintf sscanf number_format money_format explode
implode join str_getcsv strcmp strcasecmp strncmp strncasecmp strnatcmp strnatcasecmp
similar_text levenshtein soundex metaphone md5 md5_file sha1 sha1_file crc32 hash hash_hmac
hash_algos base64_encode base64_decode bin2hex hex2bin urlencode urldecode rawurlencode
rawurldecode http_build_query parse_str parse_url nl_langinfo setlocale localeconv
mb_strlen mb_substr mb_strtolower mb_strtoupper mb_strpos mb_str_split mb_convert_case
mb_convert_encoding mb_internal_encoding mb_check_encoding mb_strwidth iconv iconv_strlen
utf8_encode utf8_decode uniqid lcg_value quoted_printable_encode convert_uuencode
count sizeof array_keys array_values array_merge array_merge_recursive array_combine
array_flip array_slice array_splice array_map array_filter array_reduce array_walk
array_walk_recursive array_search in_array array_key_exists key_exists array_key_first
array_key_last array_push array_pop array_shift array_unshift array_unique array_reverse
array_sum array_product array_fill array_fill_keys array_pad array_chunk array_column
array_count_values array_diff array_diff_key array_diff_assoc array_intersect
array_intersect_key array_intersect_assoc array_rand array_replace array_is_list range
compact extract sort rsort asort arsort ksort krsort usort uasort uksort natsort
natcasesort shuffle array_multisort current key next prev reset end each
is_array is_string is_int is_integer is_float is_numeric is_bool is_null is_object
is_callable is_iterable is_countable is_resource is_scalar intval floatval boolval strval
settype gettype get_debug_type var_dump var_export print_r serialize unserialize
json_encode json_decode json_last_error json_last_error_msg
abs ceil floor round sqrt pow exp log log10 log2 sin cos tan asin acos atan atan2 pi
fmod intdiv max min rand mt_rand mt_srand random_int random_bytes srand getrandmax
mt_getrandmax base_convert bindec decbin hexdec dechex octdec decoct deg2rad rad2deg
is_nan is_finite is_infinite hypot
date time mktime gmdate gmmktime checkdate strtotime date_default_timezone_set
date_default_timezone_get strftime gmstrftime localtime getdate microtime hrtime
date_create date_diff date_add date_sub date_format date_parse idate sleep usleep
fopen fclose fread fwrite fputs fgets fgetc fgetcsv fputcsv feof fflush fseek ftell
rewind ftruncate flock file file_get_contents file_put_contents file_exists is_file
is_dir is_readable is_writable is_writeable is_executable is_link filesize filemtime
fileatime filectime fileperms touch unlink copy rename mkdir rmdir tempnam tmpfile
sys_get_temp_dir basename dirname pathinfo realpath glob scandir opendir readdir
closedir rewinddir chdir getcwd chmod chown disk_free_space disk_total_space
readfile fpassthru move_uploaded_file is_uploaded_file parse_ini_file parse_ini_string
header headers_sent header_remove http_response_code setcookie setrawcookie
session_start session_destroy session_id session_name session_regenerate_id
session_unset session_status session_write_close session_get_cookie_params
session_set_cookie_params ob_start ob_get_clean ob_get_contents ob_end_clean
ob_end_flush ob_flush flush ob_get_level
preg_match preg_match_all preg_replace preg_replace_callback preg_split preg_quote
preg_grep preg_last_error
function_exists method_exists property_exists class_exists interface_exists
get_class get_parent_class get_object_vars get_class_methods is_a is_subclass_of
call_user_func call_user_func_array func_get_args func_num_args define defined
constant spl_autoload_register iterator_to_array
error_reporting ini_set ini_get set_error_handler set_exception_handler trigger_error
error_log assert debug_backtrace debug_print_backtrace
mail filter_var filter_input filter_has_var password_hash password_verify
password_needs_rehash crypt
exec shell_exec system passthru escapeshellarg escapeshellcmd proc_open getenv putenv
gethostname gethostbyname php_uname phpversion phpinfo php_sapi_name memory_get_usage
memory_get_peak_usage set_time_limit ignore_user_abort connection_status
register_shutdown_function version_compare extension_loaded
mysqli_connect mysqli_query mysqli_fetch_assoc mysqli_fetch_array mysqli_fetch_row
mysqli_fetch_all mysqli_num_rows mysqli_affected_rows mysqli_insert_id
mysqli_real_escape_string mysqli_prepare mysqli_stmt_bind_param mysqli_stmt_execute
mysqli_stmt_get_result mysqli_close mysqli_error mysqli_errno mysqli_set_charset
mysqli_select_db mysqli_free_result
curl_init curl_setopt curl_setopt_array curl_exec curl_close curl_error curl_getinfo
simplexml_load_file simplexml_load_string
imagecreate imagecreatetruecolor imagecreatefromjpeg imagecreatefrompng imagecreatefromgif
imagecolorallocate imagefill imagefilledrectangle imagestring imagettftext imagecopyresampled
imagejpeg imagepng imagegif imagedestroy imagesx imagesy getimagesize
gzcompress gzuncompress gzencode gzdecode
""".split()

VB_KEYWORDS = """And As ByRef ByVal Call Case Class Const Dim Do Each Else ElseIf Empty End
Eqv Erase Error Exit Explicit False For Function Get If Imp In Is Let Loop Me Mod New
Next Not Nothing Null On Option Or Preserve Private Property Public Randomize ReDim Rem
Resume Select Set Step Stop Sub Then To True Until Wend While With Xor Execute ExecuteGlobal
vbCrLf vbCr vbLf vbNewLine vbTab vbNullString vbTrue vbFalse vbBinaryCompare vbTextCompare
vbOKOnly vbOKCancel vbYesNo vbYesNoCancel vbCritical vbQuestion vbExclamation
vbInformation vbYes vbNo vbCancel vbOK vbSunday vbMonday vbBlack vbWhite vbRed vbGreen
vbBlue""".split()

VB_FUNCTIONS = """Abs Array Asc AscB AscW Atn CBool CByte CCur CDate CDbl CInt CLng CSng CStr Chr
ChrB ChrW Cos CreateObject Date DateAdd DateDiff DatePart DateSerial DateValue Day Escape
Eval Exp Filter Fix FormatCurrency FormatDateTime FormatNumber FormatPercent GetLocale
GetObject GetRef Hex Hour InStr InStrB InStrRev InputBox Int IsArray IsDate IsEmpty
IsNull IsNumeric IsObject Join LBound LCase LTrim Left LeftB Len LenB LoadPicture Log Mid
MidB Minute Month MonthName MsgBox Now Oct Replace RGB RTrim Right RightB Rnd Round
ScriptEngine ScriptEngineBuildVersion ScriptEngineMajorVersion ScriptEngineMinorVersion
Second SetLocale Sgn Sin Space Split Sqr StrComp StrReverse String Tan Time TimeSerial
TimeValue Timer Trim TypeName UBound UCase Unescape VarType Weekday WeekdayName Year
Response Request Server Session Application Err ObjectContext""".split()

# The members of the objects a page script reaches, for "Object." words.
VB_OBJECTS = {
    "Response": """AddHeader AppendToLog BinaryWrite Buffer CacheControl Charset Clear CodePage
ContentType Cookies End Expires ExpiresAbsolute Flush IsClientConnected LCID PICS Redirect
Status Write""".split(),
    "Request": """BinaryRead ClientCertificate Cookies Form QueryString ServerVariables
TotalBytes""".split(),
    "Server": """CreateObject Execute GetLastError HTMLEncode MapPath ScriptTimeout Transfer
URLEncode""".split(),
    "Session": """Abandon CodePage Contents LCID SessionID StaticObjects Timeout""".split(),
    "Application": """Contents Lock StaticObjects Unlock""".split(),
    "Err": """Clear Description HelpContext HelpFile Number Raise Source""".split(),
}
