echo 'nothing to build'
