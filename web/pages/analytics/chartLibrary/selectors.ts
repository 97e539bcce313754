// The chart library's readings of a chart's axes and plot area.
export { useOffset, usePlotArea } from "recharts";
