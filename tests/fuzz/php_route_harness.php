<?php
// Serves the fuzz target the router's own mapping over a pipe: arguments
// are the router, the root and the JSON page list; each request is a 4-byte
// big-endian length and the request URI, each answer "code\tfile\tcopy\n".
require $argv[1];

function read_exactly($in, int $n): ?string
{
    $data = '';
    while (strlen($data) < $n) {
        $piece = fread($in, $n - strlen($data));
        if ($piece === false || $piece === '') {
            return null;
        }
        $data .= $piece;
    }
    return $data;
}

$root = $argv[2];
$pages = json_decode((string) file_get_contents($argv[3]), true);
$in = fopen('php://stdin', 'rb');
$out = fopen('php://stdout', 'wb');
while (($head = read_exactly($in, 4)) !== null) {
    $length = unpack('N', $head)[1];
    $uri = $length > 0 ? read_exactly($in, $length) : '';
    if ($uri === null) {
        break;
    }
    $to = vellomy_map($root, $uri, $pages);
    fwrite($out, $to['code'] . "\t" . ($to['file'] ?? '') . "\t" . ($to['copy'] ?? '') . "\n");
    fflush($out);
}
